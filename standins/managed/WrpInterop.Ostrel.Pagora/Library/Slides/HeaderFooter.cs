using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The header and footer settings of a slide live in its manager's
    /// store: the flag of a part ("Footer", "SlideNumber", "DateTime",
    /// "Header") as Is&lt;Part&gt;Visible, its text as &lt;Part&gt;Text. The
    /// "and child" setters set the slide's own and those of its children: a
    /// master's layouts (and, through them, their slides), a layout's slides,
    /// the master notes slide's notes slides. The presentation-wide setters
    /// set every slide of every kind. A text set reaches the placeholders of
    /// its part on the manager's slide, which reads it back through their
    /// text frames: a slide or layout without one gets a copy of the one it
    /// follows (Placeholders.Ensure).
    /// </summary>
    internal static class HeaderFooter
    {
        public static void Show(StandInObject manager, string part, bool visible) => manager.SetProperty($"Is{part}Visible", visible);

        public static void Text(StandInObject manager, string part, string? text)
        {
            manager.SetProperty($"{part}Text", text);
            if (Owners.FirstOf(manager, typeof(BaseSlide), includeStart: false) is BaseSlide slide)
            {
                foreach (Shape placeholder in Placeholders.Ensure(slide, s_placeholders[part]))
                    TextModel.SetFrameText(LibraryCalls.Child<TextFrame>(placeholder, "TextFrame"), text ?? "");
            }
        }

        /// <summary>The placeholder that shows each part with a text.</summary>
        private static readonly Dictionary<string, PlaceholderType> s_placeholders = new()
        {
            ["Footer"] = PlaceholderType.FOOTER, ["DateTime"] = PlaceholderType.DATE_AND_TIME, ["Header"] = PlaceholderType.HEADER,
        };

        public static void ShowWithChildren(StandInObject manager, string part, bool visible)
        {
            foreach (StandInObject each in WithChildren(manager))
                Show(each, part, visible);
        }

        public static void TextWithChildren(StandInObject manager, string part, string? text)
        {
            foreach (StandInObject each in WithChildren(manager))
                Text(each, part, text);
        }

        /// <summary>Sets `part` on every slide of the presentation that has it (`headers`: the notes slides alone).</summary>
        public static void All(StandInObject presentationManager, string part, Action<StandInObject> set)
        {
            if (SlideTree.PresentationOf(presentationManager) is not Presentation presentation)
                return;
            foreach (BaseSlide slide in SlideTree.AllSlides(presentation))
            {
                if (part != "Header" || slide is NotesSlide)
                    set(ManagerOf(slide));
            }
        }

        /// <summary>The slides on a Title layout.</summary>
        public static IEnumerable<StandInObject> TitleSlideManagers(StandInObject presentationManager) =>
            SlideTree.PresentationOf(presentationManager) is Presentation presentation
                ? SlideTree.SlidesOf(presentation).Items.OfType<Slide>()
                           .Where(slide => SlideTree.LayoutOf(slide) is LayoutSlide layout && SlideTree.TypeOf(layout) == SlideLayoutType.TITLE)
                           .Select(slide => ManagerOf(slide))
                : Enumerable.Empty<StandInObject>();

        /// <summary>The manager and the managers of the children of its slide, each once.</summary>
        private static IEnumerable<StandInObject> WithChildren(StandInObject manager)
        {
            yield return manager;
            if (Owners.FirstOf(manager, typeof(BaseSlide), includeStart: false) is not BaseSlide slide)
                yield break;
            var seen = new HashSet<BaseSlide>(ReferenceEqualityComparer.Instance) { slide };
            foreach (BaseSlide child in Descendants(slide).Where(seen.Add))
                yield return ManagerOf(child);
        }

        private static IEnumerable<BaseSlide> Descendants(BaseSlide slide) => slide switch
        {
            MasterSlide master => SlideTree.Layouts(master).SelectMany(layout => Descendants(layout).Prepend(layout)),
            LayoutSlide layout => SlideTree.DependingOn(layout).OfType<Slide>(),
            MasterNotesSlide notesMaster => SlideTree.Slides(notesMaster).Select(SlideTree.NotesOf).OfType<NotesSlide>(),
            _ => Enumerable.Empty<BaseSlide>(),
        };

        /// <summary>The slide's header and footer manager, made as its getter makes it.</summary>
        private static StandInObject ManagerOf(BaseSlide slide) =>
            (StandInObject)Properties.Read(slide, "HeaderFooterManager", slide switch
            {
                Slide => typeof(SlideHeaderFooterManager),
                LayoutSlide => typeof(LayoutSlideHeaderFooterManager),
                MasterSlide => typeof(MasterSlideHeaderFooterManager),
                NotesSlide => typeof(NotesSlideHeaderFooterManager),
                MasterNotesSlide => typeof(MasterNotesSlideHeaderFooterManager),
                MasterHandoutSlide => typeof(MasterHandoutSlideHeaderFooterManager),
                _ => throw new NotSupportedException($"The {slide.GetType().Name} has no header and footer manager."),
            })!;
    }
}

namespace Ostrel.Pagora
{
    using Ostrel.StandIn.Library;

    public partial class BaseSlideHeaderFooterManager
    {
        private void SetFooterVisibility_000(bool isVisible) => HeaderFooter.Show(this, "Footer", isVisible);

        private void SetSlideNumberVisibility_000(bool isVisible) => HeaderFooter.Show(this, "SlideNumber", isVisible);

        private void SetDateTimeVisibility_000(bool isVisible) => HeaderFooter.Show(this, "DateTime", isVisible);

        private void SetFooterText_000(string? text) => HeaderFooter.Text(this, "Footer", text);

        private void SetDateTimeText_000(string? text) => HeaderFooter.Text(this, "DateTime", text);

        // The "and child" setters of the layout, master and master notes managers.

        private void SetFooterAndChildFootersVisibility_000(bool isVisible) =>
            HeaderFooter.ShowWithChildren(this, "Footer", isVisible);

        private void SetSlideNumberAndChildSlideNumbersVisibility_000(bool isVisible) =>
            HeaderFooter.ShowWithChildren(this, "SlideNumber", isVisible);

        private void SetDateTimeAndChildDateTimesVisibility_000(bool isVisible) =>
            HeaderFooter.ShowWithChildren(this, "DateTime", isVisible);

        private void SetFooterAndChildFootersText_000(string? text) => HeaderFooter.TextWithChildren(this, "Footer", text);

        private void SetDateTimeAndChildDateTimesText_000(string? text) => HeaderFooter.TextWithChildren(this, "DateTime", text);

        private void SetHeaderAndChildHeadersVisibility_000(bool isVisible) =>
            HeaderFooter.ShowWithChildren(this, "Header", isVisible);

        private void SetHeaderAndChildHeadersText_000(string? text) => HeaderFooter.TextWithChildren(this, "Header", text);
    }

    public partial class BaseHandoutNotesSlideHeaderFooterManager
    {
        private void SetHeaderVisibility_000(bool isVisible) => HeaderFooter.Show(this, "Header", isVisible);

        private void SetHeaderText_000(string? text) => HeaderFooter.Text(this, "Header", text);
    }

    /// <summary>Sets the parts of every slide of the presentation; the headers are those of the notes slides.</summary>
    public partial class PresentationHeaderFooterManager
    {
        private void SetAllHeadersVisibility_000(bool isVisible) => All("Header", isVisible);

        private void SetAllFootersVisibility_000(bool isVisible) => All("Footer", isVisible);

        private void SetAllSlideNumbersVisibility_000(bool isVisible) => All("SlideNumber", isVisible);

        private void SetAllDateTimesVisibility_000(bool isVisible) => All("DateTime", isVisible);

        private void SetAllHeadersText_000(string? text) => HeaderFooter.All(this, "Header", m => HeaderFooter.Text(m, "Header", text));

        private void SetAllFootersText_000(string? text) => HeaderFooter.All(this, "Footer", m => HeaderFooter.Text(m, "Footer", text));

        private void SetAllDateTimesText_000(string? text) =>
            HeaderFooter.All(this, "DateTime", m => HeaderFooter.Text(m, "DateTime", text));

        /// <summary>Shows or hides the footer, the slide number and the date and time of the slides on a Title layout.</summary>
        private void SetVisibilityOnAllTitleSlides_000(bool isVisible)
        {
            foreach (StandInObject manager in HeaderFooter.TitleSlideManagers(this))
            {
                foreach (string part in new[] { "Footer", "SlideNumber", "DateTime" })
                    HeaderFooter.Show(manager, part, isVisible);
            }
        }

        private void All(string part, bool visible) => HeaderFooter.All(this, part, m => HeaderFooter.Show(m, part, visible));
    }
}
