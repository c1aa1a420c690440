using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Copies of slides for a slide collection (Make.Clone: the slide with
    /// its shapes, notes and the rest it owns, and a new slide id). A copy
    /// keeps its layout when that belongs to the collection's presentation;
    /// otherwise it takes the presentation's layout of the same kind and
    /// name, or a copy of its layout in the first master. A copy taken from
    /// another deck brings its layout along as the layout it lands on, and
    /// that layout's master as the master of the one it lands on: what it
    /// names of either (a set effect's `to`, a chart cell's value, however
    /// deep in a list of values) names their counterparts in its new deck,
    /// as what it names of its own objects names their copies (LandingOn).
    /// </summary>
    internal static class SlideClones
    {
        public static Slide Keeping(SlideCollection slides, ISlide? source)
        {
            Slide slide = Source(source);
            Presentation presentation = SlideTree.RequirePresentation(slides);
            if (SlideTree.LayoutOf(slide) is LayoutSlide layout && !ReferenceEquals(SlideTree.PresentationOf(layout), presentation))
                return CopyOn(slide, presentation, Counterpart(presentation, SlideTree.Masters(presentation).FirstOrDefault(), layout, true));
            return Make.Clone(slide);
        }

        public static Slide OnLayout(SlideCollection slides, ISlide? source, ILayoutSlide? layout)
        {
            SameDeck.Require(SlideTree.Required(layout, nameof(layout)), slides, nameof(layout));
            return CopyOn(Source(source), SlideTree.RequirePresentation(slides), SlideTree.As<LayoutSlide>(layout, nameof(layout)));
        }

        /// <summary>A copy on the layout of `master` of its layout's kind and name (a copy of its layout there when allowed).</summary>
        public static Slide OnMaster(SlideCollection slides, ISlide? source, IMasterSlide? master, bool allowCloneMissingLayout)
        {
            MasterSlide destination = SameDeck.Require(SlideTree.As<MasterSlide>(master, nameof(master)), slides, nameof(master))!;
            Presentation presentation = SlideTree.RequirePresentation(slides);
            Slide slide = Source(source);
            if (SlideTree.LayoutOf(slide) is LayoutSlide layout)
                return CopyOn(slide, presentation, Counterpart(presentation, destination, layout, allowCloneMissingLayout));
            return Make.Clone(slide);
        }

        /// <summary>A copy appended to `section`: after its last slide, at the end for an empty or missing section.</summary>
        public static ISlide IntoSection(SlideCollection slides, ISlide? source, ISection? section)
        {
            SameDeck.Require(section, slides, nameof(section));
            Slide copy = Keeping(slides, source);
            if (section == null)
                return slides.Items.Add(copy);
            ISlide[] members = SectionSlides.Of(SlideTree.As<Section>(section, nameof(section)));
            int index = members.Length == 0 ? slides.Items.Count : slides.Items.IndexOf(members[^1]) + 1;
            slides.Items.Insert(index, copy);
            if (members.Length == 0)
                ((Section)section).SetProperty("StartedFromSlide", copy);
            return copy;
        }

        private static Slide Source(ISlide? source) => SlideTree.As<Slide>(source, nameof(source));

        /// <summary>A copy of `slide` on `layout`, a layout of `presentation`, which takes it (LandingOn).</summary>
        private static Slide CopyOn(Slide slide, Presentation presentation, LayoutSlide layout)
        {
            Slide copy = Make.Clone(slide, LandingOn(slide, presentation, layout));
            copy.SetProperty("LayoutSlide", layout);
            return copy;
        }

        /// <summary>
        /// What a copy of `slide` taken into `presentation` on `layout` brings
        /// along, each with its counterpart there: the slide's layout, when
        /// that lies in another deck, as `layout`, and that layout's master as
        /// the master of `layout`; null within the slide's deck, where what it
        /// names stays as it is.
        /// </summary>
        private static Dictionary<StandInObject, StandInObject>? LandingOn(Slide slide, Presentation presentation, LayoutSlide layout)
        {
            if (SlideTree.LayoutOf(slide) is not LayoutSlide own || ReferenceEquals(SlideTree.PresentationOf(own), presentation))
                return null;
            var counterparts = new Dictionary<StandInObject, StandInObject>(ReferenceEqualityComparer.Instance) { [own] = layout };
            if (SlideTree.MasterOf(own) is MasterSlide master && SlideTree.MasterOf(layout) is MasterSlide its)
                counterparts[master] = its;
            return counterparts;
        }

        /// <summary>The layout of `master` (or of the presentation) matching `layout`, or a copy of it added to `master`.</summary>
        private static LayoutSlide Counterpart(Presentation presentation, MasterSlide? master, LayoutSlide layout, bool allowCopy)
        {
            SlideLayoutType type = SlideTree.TypeOf(layout);
            string? name = layout.GetProperty<string>("Name");
            LayoutSlide[] candidates = master != null
                ? SlideTree.Layouts(master)
                : SlideTree.LayoutsOf(presentation).Items.OfType<LayoutSlide>().ToArray();
            LayoutSlide? match = candidates.FirstOrDefault(c => SlideTree.TypeOf(c) == type && c.GetProperty<string>("Name") == name)
                                 ?? candidates.FirstOrDefault(c => SlideTree.TypeOf(c) == type && type != SlideLayoutType.CUSTOM);
            if (match != null)
                return match;
            if (master == null) // a presentation opened from a document of its document properties alone
                throw new InvalidOperationException(
                    $"The presentation has no master slide for the slide's layout '{name}' ({type}): add a master to it first.");
            if (!allowCopy)
                throw new InvalidOperationException($"The master has no layout like '{name}' ({type}) for the slide.");
            LayoutSlide copy = SlideTree.LayoutsOf(master).Items.Add(Make.Clone(layout));
            SlideTree.RefreshLayouts(presentation);
            return copy;
        }
    }
}
