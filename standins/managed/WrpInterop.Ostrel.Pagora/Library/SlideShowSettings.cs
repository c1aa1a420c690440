namespace Ostrel.Pagora
{
    /// <summary>A new presentation is shown by a speaker until another show type is set.</summary>
    public partial class SlideShowSettings
    {
        public SlideShowSettings()
        {
            SetProperty("SlideShowType", new PresentedBySpeaker());
        }
    }

    /// <summary>A show browsed by an individual shows its scroll bar until told otherwise.</summary>
    public partial class BrowsedByIndividual
    {
        public BrowsedByIndividual()
        {
            SetProperty("ShowScrollbar", true);
        }
    }
}
