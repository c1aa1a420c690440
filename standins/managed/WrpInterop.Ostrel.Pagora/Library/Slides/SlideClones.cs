using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Copies of slides for a slide collection, and of layouts for a
    /// master's (Make.Clone: the slide with its shapes, notes and the rest it
    /// owns, and a new slide id). A copy keeps its layout when that belongs
    /// to the collection's presentation; otherwise it takes the
    /// presentation's layout of the same kind and name, or a copy of its
    /// layout in the first master. A copy taken from another deck brings
    /// along its layout, as the layout it lands on, and that layout's master,
    /// as the master of the one it lands on; a layout's copy brings its
    /// master along as the master it lands under. What such a copy names of
    /// what it brings along (a set effect's `to`, a chart cell's value,
    /// however deep in a list of values: the layout, the master, a shape of
    /// either and what lies under it) names its counterpart in the new deck,
    /// by the one rule of Counterparts: the copy of what was copied, the
    /// object at the same place under a layout or master the deck had;
    /// without one it goes as the copy's other references to another deck go.
    /// </summary>
    internal static class SlideClones
    {
        public static Slide Keeping(SlideCollection slides, ISlide? source)
        {
            Slide slide = Source(source);
            Presentation presentation = SlideTree.RequirePresentation(slides);
            if (SlideTree.LayoutOf(slide) is LayoutSlide layout && !ReferenceEquals(SlideTree.PresentationOf(layout), presentation))
                return OnLayoutLike(slide, presentation, SlideTree.Masters(presentation).FirstOrDefault(), layout, true);
            return Make.Clone(slide);
        }

        public static Slide OnLayout(SlideCollection slides, ISlide? source, ILayoutSlide? layout)
        {
            SameDeck.Require(SlideTree.Required(layout, nameof(layout)), slides, nameof(layout));
            Slide slide = Source(source);
            var destination = SlideTree.As<LayoutSlide>(layout, nameof(layout));
            Counterparts? counterparts = null;
            if (SlideTree.LayoutOf(slide) is LayoutSlide own && Foreign(own, destination))
                LandsOn(counterparts = new Counterparts(), own, destination);
            return CopyOn(slide, destination, counterparts);
        }

        /// <summary>A copy on the layout of `master` of its layout's kind and name (a copy of its layout there when allowed).</summary>
        public static Slide OnMaster(SlideCollection slides, ISlide? source, IMasterSlide? master, bool allowCloneMissingLayout)
        {
            MasterSlide destination = SameDeck.Require(SlideTree.As<MasterSlide>(master, nameof(master)), slides, nameof(master))!;
            Presentation presentation = SlideTree.RequirePresentation(slides);
            Slide slide = Source(source);
            if (SlideTree.LayoutOf(slide) is LayoutSlide layout)
                return OnLayoutLike(slide, presentation, destination, layout, allowCloneMissingLayout);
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

        /// <summary>
        /// A copy of `source` for the layouts of `master`, not yet added: from
        /// another deck, what it names of its master names `master`, which
        /// it lands under, and what lies under its master the same place
        /// under `master` (`counterparts`, when given, takes these and every
        /// object copied, for a slide's copy on it to name).
        /// </summary>
        public static LayoutSlide LayoutFor(MasterSlide? master, LayoutSlide source, Counterparts? counterparts = null)
        {
            if (master != null && SlideTree.MasterOf(source) is MasterSlide own && Foreign(own, master))
                (counterparts ??= new Counterparts()).Matched(own, master, StandsApart);
            return Make.Clone(source, counterparts);
        }

        private static Slide Source(ISlide? source) => SlideTree.As<Slide>(source, nameof(source));

        /// <summary>Whether `source` and `destination` lie in different decks.</summary>
        private static bool Foreign(StandInObject source, StandInObject destination) =>
            !ReferenceEquals(SlideTree.PresentationOf(source), SlideTree.PresentationOf(destination));

        /// <summary>A copy of `slide` on `layout`, naming the counterparts of what it brings along.</summary>
        private static Slide CopyOn(Slide slide, LayoutSlide layout, Counterparts? counterparts)
        {
            Slide copy = Make.Clone(slide, counterparts);
            copy.SetProperty("LayoutSlide", layout);
            return copy;
        }

        /// <summary>
        /// A copy of `slide` on the layout of `master` (or of the presentation)
        /// matching `layout`, its layout, or on a copy of that layout added to
        /// `master` (`allowCopy`); naming, when `layout` lies in another
        /// deck, the counterparts of what it brings along (the summary).
        /// </summary>
        private static Slide OnLayoutLike(Slide slide, Presentation presentation, MasterSlide? master, LayoutSlide layout, bool allowCopy)
        {
            Counterparts? counterparts = ReferenceEquals(SlideTree.PresentationOf(layout), presentation) ? null : new Counterparts();
            SlideLayoutType type = SlideTree.TypeOf(layout);
            string? name = layout.GetProperty<string>("Name");
            LayoutSlide[] candidates = master != null
                ? SlideTree.Layouts(master)
                : SlideTree.LayoutsOf(presentation).Items.OfType<LayoutSlide>().ToArray();
            LayoutSlide? match = candidates.FirstOrDefault(c => SlideTree.TypeOf(c) == type && c.GetProperty<string>("Name") == name)
                                 ?? candidates.FirstOrDefault(c => SlideTree.TypeOf(c) == type && type != SlideLayoutType.CUSTOM);
            if (match != null)
            {
                if (counterparts != null)
                    LandsOn(counterparts, layout, match);
                return CopyOn(slide, match, counterparts);
            }
            if (master == null) // a presentation opened from a document of its document properties alone
                throw new InvalidOperationException(
                    $"The presentation has no master slide for the slide's layout '{name}' ({type}): add a master to it first.");
            if (!allowCopy)
                throw new InvalidOperationException($"The master has no layout like '{name}' ({type}) for the slide.");
            LayoutSlide copy = SlideTree.LayoutsOf(master).Items.Add(LayoutFor(master, layout, counterparts));
            SlideTree.RefreshLayouts(presentation);
            return CopyOn(slide, copy, counterparts);
        }

        /// <summary>Notes `layout`, another deck's, as brought along onto `landing`, and its master onto the master of `landing`.</summary>
        private static void LandsOn(Counterparts counterparts, LayoutSlide layout, LayoutSlide landing)
        {
            counterparts.Matched(layout, landing, StandsApart);
            if (SlideTree.MasterOf(layout) is MasterSlide master && SlideTree.MasterOf(landing) is MasterSlide its)
                counterparts.Matched(master, its, StandsApart);
        }

        /// <summary>What a layout or master brought along does not bring with it: the other slides under it (a master's layouts).</summary>
        private static bool StandsApart(StandInObject under) => under is BaseSlide;
    }
}
