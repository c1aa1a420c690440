using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The notes of one slide: none until add_notes_slide makes them (the
    /// manager's `notes_slide` is an optional object), and gone again after
    /// remove_notes_slide.
    /// </summary>
    public partial class NotesSlideManager
    {
        private INotesSlide AddNotesSlide_000()
        {
            if (GetProperty<NotesSlide>("NotesSlide") is NotesSlide existing)
                return existing;
            var notes = Make.New<NotesSlide>(this);
            SetProperty("NotesSlide", notes);
            return notes;
        }

        private void RemoveNotesSlide_000() => Owners.Drop(this, "NotesSlide");
    }

    /// <summary>A notes slide: its parent slide is the slide whose notes manager holds it.</summary>
    public partial class NotesSlide
    {
        private ISlide? ParentSlide_Get() => Owners.FirstOf(this, typeof(ISlide), includeStart: false) as ISlide;
    }
}
