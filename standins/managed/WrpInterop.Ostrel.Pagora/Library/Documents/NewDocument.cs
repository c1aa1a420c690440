using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What a new presentation holds, as a new document of the library does:
    /// one master slide with its layouts, the same layouts in the
    /// presentation-wide layout collection, and one slide on the first
    /// layout, and document properties that give the time it was created
    /// and the application that made it. Every object is owned where it was added (the layouts by their
    /// master's collection), so their back-references answer from the start.
    /// Its objects get their ids as they are made (Identifiers), numbered
    /// from the first of each space: the deck holds none before.
    /// </summary>
    internal static class NewDocument
    {
        /// <summary>The layouts of the master, by name and kind, the first being the new slide's.</summary>
        public static readonly (string Name, SlideLayoutType Type)[] Layouts =
        {
            ("Title Slide", SlideLayoutType.TITLE),
            ("Title and Content", SlideLayoutType.TEXT),
            ("Section Header", SlideLayoutType.SECTION_HEADER),
            ("Title Only", SlideLayoutType.TITLE_ONLY),
            ("Blank", SlideLayoutType.BLANK),
        };

        public const string MasterName = "Office Theme";

        public static void Fill(Presentation presentation)
        {
            presentation.Counters.StartEmpty();
            var masters = LibraryCalls.Child<MasterSlideCollection>(presentation, "Masters");
            var allLayouts = LibraryCalls.Child<GlobalLayoutSlideCollection>(presentation, "LayoutSlides");
            MasterSlide master = Make.Add<MasterSlide>(masters, ("Name", MasterName));
            var layouts = LibraryCalls.Child<MasterLayoutSlideCollection>(master, "LayoutSlides");
            LayoutSlide? first = null;
            foreach ((string name, SlideLayoutType type) in Layouts)
            {
                LayoutSlide layout = Make.Add<LayoutSlide>(layouts, ("Name", name), ("LayoutType", type));
                allLayouts.Items.Add(layout);
                first ??= layout;
            }
            var slides = LibraryCalls.Child<SlideCollection>(presentation, "Slides");
            Make.Add<Slide>(slides, ("LayoutSlide", first));
            LibraryCalls.Child<DocumentProperties>(presentation, "DocumentProperties").Created();
        }
    }
}
