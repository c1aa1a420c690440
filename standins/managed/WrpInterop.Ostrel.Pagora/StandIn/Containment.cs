using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What one object holds, directly or deeper: what it owns (it lies up the
    /// owner chain), and what a [SharedItems] list it holds holds in turn
    /// (ObjectRules.Holds: such a list holds items another list owns, noted
    /// among their referrers). A reference (a link to a slide, a list naming
    /// what another object owns) holds nothing. Item lists refuse an item that
    /// holds them (ItemCollection), so that what objects hold never loops, as
    /// a document's reader requires of what it reads.
    /// </summary>
    internal static class Containment
    {
        /// <summary>
        /// Whether `outer` is `inner` or holds it, directly or deeper. Unless
        /// the owners of `inner` answer it on their own (OwnersAlone), two
        /// walks answer it, a step of each in turn, and the first to finish
        /// gives the answer: one up from `inner` through what holds it (Up),
        /// one down from `outer` through what it holds (Down). So the question
        /// costs the smaller side, twice at most: an element added to a block
        /// that thousands of delimiters or slides' formulas hold is answered
        /// by a walk of the element, not of the holders, and a list high in a
        /// deck taking a large element by a walk up its few owners. An `outer`
        /// that holds no object at all (a new element added from the top down)
        /// is answered at once.
        /// </summary>
        public static bool Contains(StandInObject outer, StandInObject inner)
        {
            if (ReferenceEquals(outer, inner))
                return true;
            if (!outer.HeldObjects().GetEnumerator().MoveNext())
                return false;
            if (OwnersAlone(outer, inner) is bool alone)
                return alone;
            using IEnumerator<bool?> up = Up(outer, inner).GetEnumerator();
            using IEnumerator<bool?> down = Down(outer, inner).GetEnumerator();
            while (true)
            {
                if (Step(up) is bool upward)
                    return upward;
                if (Step(down) is bool downward)
                    return downward;
            }
        }

        /// <summary>
        /// The way up from `inner` while it does not branch, for at most
        /// MostOwnersAlone owners: true when it meets `outer`, false when the
        /// chain ends first, null where it would branch (an object of a kind a
        /// list may hold besides its owner, with referrers) or goes on. Most
        /// lists lie a few owners deep under no such object and are answered
        /// so, as Up would answer them, without setting up either walk.
        /// </summary>
        private static bool? OwnersAlone(StandInObject outer, StandInObject inner)
        {
            StandInObject? current = inner;
            for (int step = 0; step < MostOwnersAlone && current != null; step++, current = current.Owner)
            {
                Visits.LoopCheck();
                if (ReferenceEquals(current, outer))
                    return true;
                if (current.Referrers != null && ObjectRules.Shared(current))
                    return null;
            }
            return current == null ? false : null;
        }

        private const int MostOwnersAlone = 32;

        /// <summary>One step of a walk, an object or a referrer read (Visits): its answer once it has one, else null.</summary>
        private static bool? Step(IEnumerator<bool?> walk)
        {
            Visits.LoopCheck();
            return walk.MoveNext() ? walk.Current : throw new InvalidOperationException("A walk ended without an answer.");
        }

        /// <summary>
        /// The walk up from `inner`, through its owners and the lists that hold
        /// it, until it meets `outer` (true) or runs out (false); null for each
        /// object and each referrer read on the way. Only the referrers of an
        /// object of a kind a list may hold besides its owner
        /// (ObjectRules.Shared) are read for the lists that hold it: a layout
        /// is passed in one step, not through the slides that use it.
        /// </summary>
        private static IEnumerable<bool?> Up(StandInObject outer, StandInObject inner)
        {
            HashSet<StandInObject>? met = null; // once the way up branches, what was met on it
            Stack<StandInObject>? branches = null; // the lists left to walk up from
            for (StandInObject? current = inner;;)
            {
                for (; current != null; current = current.Owner)
                {
                    yield return null;
                    if (ReferenceEquals(current, outer))
                    {
                        yield return true;
                        yield break;
                    }
                    if (met != null && !met.Add(current))
                        break; // met on another way up
                    if (current.Referrers is not { } referrers || !ObjectRules.Shared(current))
                        continue;
                    for (int k = 0; k < References.CountOf(referrers); k++)
                    {
                        yield return null;
                        if (!References.ReferrerAt(referrers, k).TryGetTarget(out StandInObject? holder) || !ObjectRules.HoldsWhoeverOwns(holder, current))
                            continue;
                        met ??= new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { current };
                        (branches ??= new Stack<StandInObject>()).Push(holder);
                    }
                }
                if (branches == null || !branches.TryPop(out current))
                {
                    yield return false;
                    yield break;
                }
            }
        }

        /// <summary>
        /// The walk down from `outer`, through what it holds, until it meets
        /// `inner` (true) or runs out (false); null for each object read on
        /// the way. It follows what Up follows the other way: an object its
        /// holder owns, and one of a kind a list may hold besides its owner
        /// that its holder holds whoever owns it (which notes such a holder
        /// among its referrers, where Up finds it); never a reference. (An
        /// object its owner does not hold, a format's effective data or the
        /// cell collection a workbook gives, is passed only on the way up: no
        /// list under one takes what lies over it, as an effective view's
        /// lists take nothing and a cell collection only cells, which their
        /// worksheets own.)
        /// </summary>
        private static IEnumerable<bool?> Down(StandInObject outer, StandInObject inner)
        {
            var met = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { outer };
            var pending = new Stack<StandInObject>();
            pending.Push(outer);
            while (pending.TryPop(out StandInObject? holder))
            {
                foreach (StandInObject held in holder.HeldObjects())
                {
                    yield return null;
                    if (!ReferenceEquals(held.Owner, holder) && !(ObjectRules.Shared(held) && ObjectRules.HoldsWhoeverOwns(holder, held)))
                        continue; // a reference
                    if (ReferenceEquals(held, inner))
                    {
                        yield return true;
                        yield break;
                    }
                    if (met.Add(held))
                        pending.Push(held);
                }
            }
            yield return false;
        }
    }
}
