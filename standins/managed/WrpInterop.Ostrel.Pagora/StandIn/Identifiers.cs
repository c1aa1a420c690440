using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Gives identifiers (IdentifierAttribute). An object gets its own when
    /// it is made in a document (Make.New, a child made on its first read:
    /// Give) or taken into one without them (a copy added to a collection:
    /// GiveUnder), so the numbers follow the order objects are made in, not
    /// the order they are read in; they are kept in the object's store and
    /// saved with it. A document read back gives those its objects lack in
    /// document order (Library/Documents/DocumentIdentifiers.cs). An object
    /// outside any document gets one on its first read (Properties), under
    /// its own topmost owner. Objects made anew only to be compared or viewed
    /// get none (Withheld).
    ///
    /// A number is the next of its space under the object's topmost owner:
    /// a counter kept per space and owner, which starts above the largest
    /// number of the space's range (First to Last) found under that owner
    /// (so a document read back, or one into which a numbered object came,
    /// goes on above them) and never below First. A Guid identifier is a new
    /// Guid.
    /// </summary>
    internal static class Identifiers
    {
        private static readonly ConditionalWeakTable<StandInObject, Dictionary<string, long>> s_counters = new();
        [ThreadStatic] private static int t_withheld;
        [ThreadStatic] private static WeakReference<StandInObject>? t_lastGiven, t_lastRoot; // the object given identifiers last, and its topmost owner

        /// <summary>The next identifier of `identifier`'s space for `target`, under `root`, its topmost owner (found when not given).</summary>
        public static object Next(StandInObject target, IdentifierAttribute identifier, StandInObject? root = null)
        {
            if (identifier.ValueType == typeof(Guid))
                return Guid.NewGuid();
            root ??= Owners.Root(target);
            string space = identifier.Space ?? identifier.Property;
            lock (s_counters)
            {
                Dictionary<string, long> counters = s_counters.GetOrCreateValue(root);
                if (!counters.TryGetValue(space, out long last))
                    last = Math.Max(identifier.First - 1, Largest(root, identifier.Property, identifier.First, identifier.Last));
                long next = last + 1;
                counters[space] = next;
                return Convert.ChangeType(next, identifier.ValueType, CultureInfo.InvariantCulture);
            }
        }

        /// <summary>Gives `made`, an object just made, the identifiers it lacks, when it lies in a document.</summary>
        public static void Give(StandInObject made)
        {
            IdentifierAttribute[] marks = ObjectRules.IdentifiersOf(made.GetType());
            if (marks.Length > 0 && t_withheld == 0 && RootOf(made) is { IsDocument: true } root)
                GiveLacking(made, marks, root);
        }

        /// <summary>
        /// Gives `taken`, just taken into an owner, and every object under it
        /// the identifiers they lack, when it lies in a document. Most objects
        /// taken in own nothing and have no identifier: they cost no walk.
        /// </summary>
        public static void GiveUnder(StandInObject taken)
        {
            if (t_withheld != 0 || (ObjectRules.IdentifiersOf(taken.GetType()).Length == 0 && !OwnsAny(taken)))
                return;
            StandInObject root = RootOf(taken);
            if (!root.IsDocument)
                return;
            foreach (StandInObject each in Walks.DepthFirst(new[] { taken }, Owned))
                GiveLacking(each, ObjectRules.IdentifiersOf(each.GetType()), root);
        }

        /// <summary>Gives `target` the next number (a new Guid) of each space of `marks` that it holds none of; `root` is its topmost owner, when known.</summary>
        public static void GiveLacking(StandInObject target, IdentifierAttribute[] marks, StandInObject? root = null)
        {
            MakeRoom(target, marks);
            foreach (IdentifierAttribute mark in marks)
            {
                if (!target.PropertyStore.ContainsKey(mark.Property))
                    target.PropertyStore[mark.Property] = Next(target, mark, root);
            }
        }

        /// <summary>
        /// The topmost owner of `start`, walking up no further than the
        /// object given identifiers last (whose topmost owner is kept): what
        /// is made one inside the other (groups in groups, however deep) finds
        /// it in a step or two, not a walk up the whole chain each time.
        /// </summary>
        private static StandInObject RootOf(StandInObject start)
        {
            StandInObject? last = null, lastRoot = null;
            if (t_lastGiven != null && t_lastGiven.TryGetTarget(out last))
                t_lastRoot!.TryGetTarget(out lastRoot);
            StandInObject current = start;
            while (current.Owner != null && !(ReferenceEquals(current, last) && lastRoot != null))
                current = current.Owner;
            StandInObject root = ReferenceEquals(current, last) && lastRoot != null ? lastRoot : current;
            if (t_lastGiven == null)
            {
                t_lastGiven = new WeakReference<StandInObject>(start);
                t_lastRoot = new WeakReference<StandInObject>(root);
            }
            else
            {
                t_lastGiven.SetTarget(start);
                t_lastRoot!.SetTarget(root);
            }
            return root;
        }

        /// <summary>
        /// Room in `target`'s store for the identifiers of `marks` it lacks,
        /// made at once: a store read back or just filled is as large as what
        /// it holds, and would otherwise grow by half again for them.
        /// </summary>
        public static void MakeRoom(StandInObject target, IdentifierAttribute[] marks)
        {
            int lacking = 0;
            foreach (IdentifierAttribute mark in marks)
            {
                if (!target.PropertyStore.ContainsKey(mark.Property))
                    lacking++;
            }
            if (lacking > 0)
                target.PropertyStore.Reserve(target.PropertyStore.Count + lacking);
        }

        /// <summary>Forgets the topmost owner RootOf keeps: an object has left its owner, and what lies under it another tree.</summary>
        public static void OwnersChanged() => t_lastGiven?.SetTarget(null!);

        /// <summary>Whether `property` is one of the identifiers `marks` name.</summary>
        public static bool IsOneOf(IdentifierAttribute[] marks, string property)
        {
            foreach (IdentifierAttribute mark in marks)
            {
                if (mark.Property == property)
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Holds back identifiers while it lasts: the objects made then (a
        /// twin compared with a document's child, and what its OnMade makes)
        /// belong to no document, whatever owner they read from.
        /// </summary>
        public static WithheldScope Withheld()
        {
            t_withheld++;
            return default;
        }

        public readonly struct WithheldScope : IDisposable
        {
            public void Dispose() => t_withheld--;
        }

        /// <summary>
        /// The largest number from `first` to `last` stored as `property` by
        /// any object under `root` (its store values and items), whatever its
        /// type: a space's numbers are told by their range, so a number an
        /// older document gave in another space's range is never given again.
        /// </summary>
        private static long Largest(StandInObject root, string property, long first, long last)
        {
            long largest = long.MinValue;
            foreach (StandInObject held in Walks.DepthFirst(new[] { root }, Held))
            {
                if (held.PropertyStore.TryGetValue(property, out object? value) && value is IConvertible number && value is not string &&
                    Convert.ToInt64(number, CultureInfo.InvariantCulture) is long found && found >= first && found <= last)
                    largest = Math.Max(largest, found);
            }
            return largest;
        }

        private static IEnumerable<StandInObject> Held(StandInObject holder)
        {
            foreach (object? value in holder.HeldValues())
            {
                if (value is StandInObject held)
                    yield return held;
            }
        }

        private static bool OwnsAny(StandInObject holder)
        {
            foreach (object? value in holder.HeldValues())
            {
                if (value is StandInObject held && ReferenceEquals(held.Owner, holder))
                    return true;
            }
            return false;
        }

        private static IEnumerable<StandInObject> Owned(StandInObject holder)
        {
            foreach (object? value in holder.HeldValues())
            {
                if (value is StandInObject held && ReferenceEquals(held.Owner, holder))
                    yield return held;
            }
        }
    }
}
