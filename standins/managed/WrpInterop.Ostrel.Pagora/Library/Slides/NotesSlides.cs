using Ostrel.StandIn.Library;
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
            Placeholders.FillNotes(notes);
            SetProperty("NotesSlide", notes);
            return notes;
        }

        private void RemoveNotesSlide_000() => Owners.Drop(this, "NotesSlide");
    }

    /// <summary>
    /// A notes slide: its parent slide is the slide whose notes manager holds
    /// it; its notes text frame is the text frame of its body placeholder, so
    /// the notes are among the texts of its shapes (None once that
    /// placeholder is removed).
    /// </summary>
    public partial class NotesSlide
    {
        private ISlide? ParentSlide_Get() => Owners.FirstOf(this, typeof(ISlide), includeStart: false) as ISlide;

        private ITextFrame? NotesTextFrame_Get() =>
            Placeholders.Find(this, PlaceholderType.BODY) is AutoShape body ? LibraryCalls.Child<TextFrame>(body, "TextFrame") : null;
    }
}
