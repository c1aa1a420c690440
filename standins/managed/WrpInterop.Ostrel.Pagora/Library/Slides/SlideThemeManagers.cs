using Ostrel.Pagora.Theme;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    // Each kind of slide has the theme manager of its kind (made on the
    // first read and kept), so that `theme_manager` arrives as that class.

    public partial class Slide
    {
        private IOverrideThemeManager ThemeManager_Get() => LibraryCalls.Child<SlideThemeManager>(this, "ThemeManager");
    }

    public partial class LayoutSlide
    {
        private IOverrideThemeManager ThemeManager_Get() => LibraryCalls.Child<LayoutSlideThemeManager>(this, "ThemeManager");
    }

    public partial class NotesSlide
    {
        private IOverrideThemeManager ThemeManager_Get() => LibraryCalls.Child<NotesSlideThemeManager>(this, "ThemeManager");
    }

    public partial class MasterSlide
    {
        private IMasterThemeManager ThemeManager_Get() => LibraryCalls.Child<MasterThemeManager>(this, "ThemeManager");
    }

    public partial class MasterNotesSlide
    {
        private IMasterThemeManager ThemeManager_Get() => LibraryCalls.Child<MasterThemeManager>(this, "ThemeManager");
    }

    public partial class MasterHandoutSlide
    {
        private IMasterThemeManager ThemeManager_Get() => LibraryCalls.Child<MasterThemeManager>(this, "ThemeManager");
    }
}
