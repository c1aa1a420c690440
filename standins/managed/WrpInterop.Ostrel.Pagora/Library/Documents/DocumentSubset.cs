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
    /// </summary>
    internal sealed class DocumentSubset
    {
        private readonly HashSet<StandInObject> _leftOut = new(ReferenceEqualityComparer.Instance);
        private readonly Dictionary<StandInObject, Slide> _starts = new(ReferenceEqualityComparer.Instance);
        private readonly HashSet<StandInObject> _newStarts = new(ReferenceEqualityComparer.Instance);

        public DocumentSubset(Presentation presentation, Slide[] chosen)
        {
            var kept = new HashSet<Slide>(chosen, ReferenceEqualityComparer.Instance);
            foreach (Slide slide in SlideTree.SlidesOf(presentation).Items.OfType<Slide>())
            {
                if (!kept.Contains(slide))
                    _leftOut.Add(slide);
            }
            Owners = References.Takers(_leftOut.ToArray()) ?? ItemOwners.AsTheyAre;
            if (LibraryCalls.Kept<SectionCollection>(presentation, "Sections") is not SectionCollection sections)
                return;
            foreach (Section section in sections.Items.OfType<Section>())
            {
                if (SectionSlides.Of(section).OfType<Slide>().FirstOrDefault(kept.Contains) is not Slide first)
                    _leftOut.Add(section);
                else if (!ReferenceEquals(SectionSlides.Start(section), first))
                {
                    _starts.Add(section, first);
                    _newStarts.Add(first);
                }
            }
        }

        /// <summary>The owners in the document: a list that takes an object from a slide left out owns it there (References.Takers).</summary>
        public ItemOwners Owners { get; }

        /// <summary>Whether the document leaves out `value` itself (not counting what it lies under).</summary>
        public bool LeavesOut(StandInObject value) => _leftOut.Contains(value);

        /// <summary>Whether the document leaves out `value` or an object it lies under (as owned in the document: Owners).</summary>
        public bool LeavesOutOrUnder(StandInObject value)
        {
            for (StandInObject? current = value; current != null; current = Owners.OwnerOf(current))
            {
                if (_leftOut.Contains(current))
                    return true;
            }
            return false;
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
