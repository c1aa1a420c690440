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
        /// Whether `outer` is `inner` or holds it, directly or deeper. Walks up
        /// from `inner`, through its owners and the lists that hold it, never
        /// down what `outer` holds: building from the leaves up asks of a new
        /// holder, which nothing holds yet, and an `outer` that holds no object
        /// at all (a new element added from the top down) is answered at once.
        /// Only the referrers of an object of a kind a list may hold besides
        /// its owner (ObjectRules.Shared) are read for the lists that hold it:
        /// a layout is passed in one step, not through the slides that use it.
        /// </summary>
        public static bool Contains(StandInObject outer, StandInObject inner)
        {
            if (ReferenceEquals(outer, inner))
                return true;
            if (!outer.HeldObjects().GetEnumerator().MoveNext())
                return false;
            HashSet<StandInObject>? met = null; // once the way up branches, what was met on it
            Stack<StandInObject>? branches = null; // the lists left to walk up from
            for (StandInObject? current = inner;;)
            {
                for (; current != null; current = current.Owner)
                {
                    if (ReferenceEquals(current, outer))
                        return true;
                    if (met != null && !met.Add(current))
                        break; // met on another way up
                    if (current.Referrers is not { } referrers || !ObjectRules.Shared(current))
                        continue;
                    foreach (WeakReference<StandInObject> weak in References.Each(ref referrers))
                    {
                        if (!weak.TryGetTarget(out StandInObject? holder) ||
                            !ObjectRules.Holds(holder, current) && !ObjectRules.HoldsAsChild(holder, current))
                            continue;
                        met ??= new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { current };
                        (branches ??= new Stack<StandInObject>()).Push(holder);
                    }
                }
                if (branches == null || !branches.TryPop(out current))
                    return false;
            }
        }
    }
}
