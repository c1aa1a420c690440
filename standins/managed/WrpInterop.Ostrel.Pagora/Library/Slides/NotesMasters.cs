using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Unregistered
{
    /// <summary>
    /// The master notes slide of a presentation: there from the start (made
    /// on its first read), gone after remove_master_notes_slide (the property
    /// then holds None) until set_default_master_notes_slide sets up a new
    /// one; set_default hands back the slide there is, the new one or the
    /// one already there.
    /// </summary>
    internal sealed partial class IMasterNotesSlideManagerImpl
    {
        private IMasterNotesSlide SetDefaultMasterNotesSlide_000() => NotesMasters.SetDefault<MasterNotesSlide>(this, "MasterNotesSlide");

        private void RemoveMasterNotesSlide_000() => NotesMasters.Remove(this, "MasterNotesSlide");
    }

    /// <summary>The master handout slide, kept as the master notes slide is.</summary>
    internal sealed partial class IMasterHandoutSlideManagerImpl
    {
        private IMasterHandoutSlide SetDefaultMasterHandoutSlide_000() =>
            NotesMasters.SetDefault<MasterHandoutSlide>(this, "MasterHandoutSlide");

        private void RemoveMasterHandoutSlide_000() => NotesMasters.Remove(this, "MasterHandoutSlide");
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.WrpGen.Interop.StandIn;

    /// <summary>The one rule of the master notes and handout slide managers.</summary>
    internal static class NotesMasters
    {
        public static T SetDefault<T>(StandInObject manager, string property) where T : StandInObject
        {
            if (manager.PropertyStore.TryGetValue(property, out object? held) && held is T kept)
                return kept;
            manager.PropertyStore.Remove(property, out _);
            return LibraryCalls.Child<T>(manager, property);
        }

        public static void Remove(StandInObject manager, string property)
        {
            if (manager.PropertyStore.TryGetValue(property, out object? held))
                Owners.Release(manager, held);
            manager.SetProperty(property, null);
        }
    }
}
