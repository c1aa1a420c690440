using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Walks over trees of stand-in objects (groups in groups, diagram nodes
    /// in nodes), however deep: iterative, with a stack of its own in place of
    /// the call stack, and each object met once, so that a walk is linear in
    /// the number of objects and ends even where a collection lists an object
    /// twice or one that holds it.
    /// </summary>
    internal static class Walks
    {
        /// <summary>
        /// `roots` and everything under them, depth first, each object before
        /// its children (`children` of an object, read when the walk reaches it).
        /// </summary>
        public static IEnumerable<T> DepthFirst<T>(IEnumerable<T> roots, Func<T, IEnumerable<T>> children) where T : class
        {
            var seen = new HashSet<T>(ReferenceEqualityComparer.Instance);
            var pending = new Stack<IEnumerator<T>>();
            pending.Push(roots.GetEnumerator());
            try
            {
                while (pending.Count > 0)
                {
                    IEnumerator<T> level = pending.Peek();
                    if (!level.MoveNext())
                    {
                        pending.Pop().Dispose();
                        continue;
                    }
                    T current = level.Current;
                    if (!seen.Add(current))
                        continue;
                    yield return current;
                    pending.Push(children(current).GetEnumerator());
                }
            }
            finally
            {
                while (pending.Count > 0)
                    pending.Pop().Dispose();
            }
        }

        /// <summary>
        /// Adds `target` to `owned`, the objects one holder owns met so far
        /// (and to `many`, made once `owned` is long), unless it is there
        /// already: a walk down an owner tree tells apart only the objects of
        /// one holder (which may hold one twice), with no table of them all.
        /// </summary>
        public static bool FirstAmong(List<StandInObject> owned, ref HashSet<StandInObject>? many, StandInObject target)
        {
            const int Searched = 16; // up to this many are searched in order
            if (many != null)
                return many.Add(target);
            foreach (StandInObject known in owned)
            {
                if (ReferenceEquals(known, target))
                    return false;
            }
            owned.Add(target);
            if (owned.Count > Searched)
                many = new HashSet<StandInObject>(owned, ReferenceEqualityComparer.Instance);
            return true;
        }
    }
}
