using System;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A section; its slides are listed anew on every call. It starts from
    /// the slide it was made from, or from none (an empty section): no slide
    /// is made for it on a read.
    /// </summary>
    [OptionalObject("StartedFromSlide")]
    public partial class Section
    {
        private ISectionSlideCollection GetSlidesListOfSection_000()
        {
            var list = Make.New<SectionSlideCollection>(this);
            foreach (ISlide slide in SectionSlides.Of(this))
                list.Items.Add(slide);
            return list;
        }
    }
}

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The slides of a section: from the slide it starts from (one of the
    /// presentation's slides) up to, not including, the first slide after it
    /// where another section starts; none for a section that starts from no
    /// slide (an empty one, or one whose first slide was removed: the
    /// removal clears the reference, StandIn/References.cs).
    /// </summary>
    internal static class SectionSlides
    {
        public static ISlide? Start(Section section) => LibraryCalls.Get(section, "StartedFromSlide") as ISlide;

        public static ISlide[] Of(Section section)
        {
            ISlide[] slides = SlideTree.Slides(section);
            int start = Start(section) is ISlide first ? Array.IndexOf(slides, first) : -1;
            if (start < 0)
                return Array.Empty<ISlide>();
            int end = slides.Length;
            if (section.Owner is SectionCollection sections)
            {
                foreach (Section other in sections.Items.OfType<Section>())
                {
                    int otherStart = Start(other) is ISlide s ? Array.IndexOf(slides, s) : -1;
                    if (otherStart > start && otherStart < end)
                        end = otherStart;
                }
            }
            return slides[start..end];
        }

        /// <summary>
        /// Makes every section of a presentation read back that starts from a
        /// slide of its own start from none: a slide in no deck's slides,
        /// made by a read of an empty section's start in a document an
        /// earlier stand-in wrote.
        /// </summary>
        public static void DropOwnStarts(Presentation presentation)
        {
            if (LibraryCalls.Kept<SectionCollection>(presentation, "Sections") is not SectionCollection sections)
                return;
            foreach (Section section in sections.Items.OfType<Section>())
            {
                if (section.GetProperty<StandInObject>("StartedFromSlide") is StandInObject start && ReferenceEquals(start.Owner, section))
                    Owners.Drop(section, "StartedFromSlide");
            }
        }
    }
}
