using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What a document of chosen slides is: a deck of its own. It leaves out
    /// the other slides, and the sections that neither start at nor hold a
    /// chosen slide; a section it keeps whose start slide is left out starts
    /// at its first chosen slide (in the order of the presentation's slides,
    /// the order they are written in). Everything else follows from one rule
    /// of the writer (ObjectGraphWriter): a reference to what is left out, or
    /// to anything under it, is written as a removal leaves it, and so is
    /// what a list that the document keeps holds from a slide it leaves out
    /// (a math element, a behaviour shared with a chosen slide): it stays,
    /// owned by that list (References.Takers).
    ///
    /// What the slides left out hold is walked only for that, and only under
    /// the objects of theirs that the lists the writer's walk of what the
    /// document keeps (DocumentReferences) meets hold (Holding), or a store
    /// holds as a child of its own (a fraction its numerator): a document of
    /// a few slides of a long deck costs what those slides and what they use
    /// hold, with what they hold of the slides left out.
    /// </summary>
    internal sealed class DocumentSubset
    {
        private readonly SlideCollection _slides;
        private readonly HashSet<Slide> _chosen;
        private readonly object?[] _chosenInOrder; // as the presentation's slides list them
        private readonly HashSet<StandInObject> _leftOutSections = new(ReferenceEqualityComparer.Instance);
        private readonly Dictionary<StandInObject, Slide> _starts = new(ReferenceEqualityComparer.Instance);
        private readonly HashSet<StandInObject> _newStarts = new(ReferenceEqualityComparer.Instance);
        private readonly List<(StandInObject, StandInObject)> _held = new(); // left out, and a list the document writes that holds it (Holding)
        private HashSet<StandInObject>? _reckoned; // walked for Owners
        private bool _more; // whether _held grew since Owners was reckoned

        public DocumentSubset(Presentation presentation, Slide[] chosen)
        {
            _slides = SlideTree.SlidesOf(presentation);
            _chosen = new HashSet<Slide>(chosen, ReferenceEqualityComparer.Instance);
            _chosenInOrder = InOrder(_slides.HeldItems, _chosen);
            if (LibraryCalls.Kept<SectionCollection>(presentation, "Sections") is not SectionCollection sections)
                return;
            foreach (Section section in sections.Items.OfType<Section>())
            {
                if (SectionSlides.Of(section).OfType<Slide>().FirstOrDefault(_chosen.Contains) is not Slide first)
                    _leftOutSections.Add(section);
                else if (!ReferenceEquals(SectionSlides.Start(section), first))
                {
                    _starts.Add(section, first);
                    _newStarts.Add(first);
                }
            }
        }

        /// <summary>
        /// The owners in the document: a list that takes an object from a
        /// slide left out owns it there (References.Takers, reckoned by
        /// Reckon once Holding finds such a list); as they are until then.
        /// </summary>
        public ItemOwners Owners { get; private set; } = ItemOwners.AsTheyAre;

        /// <summary>
        /// The items of `holder` the document writes when it chooses them (of
        /// the presentation's slides, the chosen ones in their order), so that
        /// the slides left out are not read one by one to be left out; null
        /// for any other holder, whose items are each written or left out.
        /// </summary>
        public object?[]? ItemsChosen(StandInObject holder) => ReferenceEquals(holder, _slides) ? _chosenInOrder : null;

        /// <summary>
        /// The chosen slides in the order `slides` lists them: a few found by
        /// their places in the list, without reading the slides left out; more
        /// in one pass over it.
        /// </summary>
        private static object?[] InOrder(ReadOnlySpan<object?> slides, HashSet<Slide> chosen)
        {
            const int FoundByPlace = 16;
            var inOrder = new List<object?>(chosen.Count);
            if (chosen.Count > FoundByPlace)
            {
                foreach (object? item in slides)
                {
                    if (item is Slide slide && chosen.Contains(slide))
                        inOrder.Add(slide);
                }
                return inOrder.ToArray();
            }
            var places = new List<int>(chosen.Count);
            foreach (Slide slide in chosen)
            {
                for (int k = 0; k < slides.Length; k++)
                {
                    if (ReferenceEquals(slides[k], slide))
                    {
                        places.Add(k);
                        break;
                    }
                }
            }
            places.Sort();
            foreach (int k in places)
                inOrder.Add(slides[k]);
            return inOrder.ToArray();
        }

        /// <summary>
        /// Whether the document leaves out `value` itself (not counting what it
        /// lies under): a slide of the presentation's slides that is not chosen,
        /// or a section that neither starts at nor holds a chosen slide.
        /// </summary>
        public bool LeavesOut(StandInObject value) => value switch
        {
            Slide slide => LeavesOutSlide(slide),
            Section => _leftOutSections.Contains(value),
            _ => false,
        };

        /// <summary>Whether `value` is a slide of the presentation's slides that is not chosen.</summary>
        private bool LeavesOutSlide(StandInObject value) =>
            ReferenceEquals(value.Owner, _slides) && value is Slide slide && !_chosen.Contains(slide);

        /// <summary>Whether the document leaves out `value` or an object it lies under (as owned in the document: Owners).</summary>
        public bool LeavesOutOrUnder(StandInObject value)
        {
            for (StandInObject? current = value; current != null; current = Owners.OwnerOf(current))
            {
                if (LeavesOut(current))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Notes that `holder`, which the document writes, holds `value`, an
        /// object owned elsewhere: what it holds as a list that holds what it
        /// is handed (ObjectRules.Holds) or as a child of its own in its store
        /// (HoldsAsChild: a fraction its numerator, which a formula on a slide
        /// left out owns) and lies under a slide the document leaves out may
        /// pass on to it, as the removal of the slides left out would pass it
        /// (Reckon).
        /// </summary>
        public void Holding(StandInObject holder, StandInObject value)
        {
            if (!ObjectRules.HoldsWhoeverOwns(holder, value) ||
                _reckoned?.Contains(value) == true || !LeavesOutOrUnder(value))
                return;
            _held.Add((value, holder));
            _more = true;
        }

        /// <summary>
        /// Reckons the owners in the document (Owners) from what the lists it
        /// writes hold, after a walk of what it keeps met them all (Holding),
        /// as the removal of the slides left out would pass it on: only what
        /// lies under those objects is walked (References.Takers), as nothing
        /// else under the slides left out has a list that stays to pass to.
        /// True when the owners may have changed, so that the walk is made
        /// again with them: what passes on, now written, may hold more.
        /// </summary>
        public bool Reckon()
        {
            if (!_more)
                return false;
            _more = false;
            Owners = References.Takers(_held, LeavesOutSlide, out HashSet<StandInObject> walked) ?? ItemOwners.AsTheyAre;
            _reckoned = walked;
            return true;
        }

        /// <summary>The value written for `property` of `holder` in place of the one it holds: a kept section's new start slide.</summary>
        public bool Replaces(StandInObject holder, string property, out object? value)
        {
            value = null;
            if (property != "StartedFromSlide" || !_starts.TryGetValue(holder, out Slide? start))
                return false;
            value = start;
            return true;
        }

        /// <summary>Whether `value` is written in place of another (the writer may then meet it more than once).</summary>
        public bool IsReplacement(StandInObject value) => _newStarts.Contains(value);
    }
}
