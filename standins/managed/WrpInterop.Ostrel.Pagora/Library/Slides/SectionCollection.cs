using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The sections of a presentation, in the item list; a section's id is
    /// given on its first read. A section holds the slides from the slide it
    /// starts from up to the next section's start (SectionSlides); an empty
    /// section starts from no slide.
    /// </summary>
    public partial class SectionCollection
    {
        /// <summary>A section from `startedFromSlide` on, placed among the sections by where it starts.</summary>
        private ISection AddSection_000(string? name, ISlide? startedFromSlide)
        {
            ISlide[] slides = SlideTree.Slides(this);
            int start = Array.IndexOf(slides, SlideTree.Required(startedFromSlide, nameof(startedFromSlide)));
            if (start < 0)
                throw new ArgumentException("The slide is not one of the presentation's slides.", nameof(startedFromSlide));
            Section[] sections = Items.OfType<Section>().ToArray();
            foreach (Section taken in sections.Where(s => ReferenceEquals(SectionSlides.Start(s), startedFromSlide)))
                taken.SetProperty("StartedFromSlide", null);
            int index = sections.Count(s => SectionSlides.Start(s) is ISlide first && Array.IndexOf(slides, first) < start);
            return Make.Insert<Section>(this, index, ("Name", name), ("StartedFromSlide", startedFromSlide));
        }

        private ISection AppendEmptySection_000(string? name) => Make.Add<Section>(this, ("Name", name));

        private ISection AddEmptySection_000(string? name, int index) => Make.Insert<Section>(this, index, ("Name", name));

        private int IndexOf_000(ISection? section) => Items.IndexOf(section);

        private void RemoveSection_000(ISection? section) => Items.Remove<Section>(section, nameof(section));

        private void RemoveSectionWithSlides_000(ISection? section)
        {
            Section removed = Items.Member<Section>(section, nameof(section));
            ISlide[] slides = SectionSlides.Of(removed);
            Items.TryRemove(removed);
            if (slides.Length > 0)
            {
                ItemCollection all = SlideTree.SlidesOf(SlideTree.RequirePresentation(this)).Items;
                foreach (ISlide slide in slides)
                    all.TryRemove(slide);
            }
        }

        /// <summary>Moves the section to `index` among the sections and its slides with it.</summary>
        private void ReorderSectionWithSlides_000(ISection? section, int index)
        {
            Section moved = Items.Member<Section>(section, nameof(section));
            ISlide[] all = SlideTree.Slides(this);
            ISlide[] unsectioned = all.Except(Items.OfType<Section>().SelectMany(SectionSlides.Of)).ToArray();
            Items.Reorder(index, moved);
            ISlide[] order = unsectioned.Concat(Items.OfType<Section>().SelectMany(SectionSlides.Of)).ToArray();
            if (all.Length > 0)
                SlideTree.SlidesOf(SlideTree.RequirePresentation(this)).Items.Reorder<ISlide>(0, order);
        }

        private void Clear_000() => Items.Clear();
    }
}
