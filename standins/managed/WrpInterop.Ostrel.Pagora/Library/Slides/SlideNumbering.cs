using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A presentation numbers its slides from its first slide number (1
    /// until one is set): a slide's number is that number plus its place
    /// among the slides, and setting a slide's number moves it to the place
    /// that number stands for.
    /// </summary>
    public partial class Presentation
    {
        private int FirstSlideNumber_Get() => FirstSlideNumber;

        internal int FirstSlideNumber => PropertyStore.TryGetValue("FirstSlideNumber", out object? stored) && stored is int first ? first : 1;
    }

    public partial class Slide
    {
        private int SlideNumber_Get() => FirstNumber + Collection().IndexOf(this);

        private void SlideNumber_Set(int value) => Collection().Reorder(value - FirstNumber, this);

        private int FirstNumber => SlideTree.PresentationOf(this)?.FirstSlideNumber ?? 1;
    }
}
