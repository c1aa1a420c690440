using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Gives identifiers (IdentifierAttribute). An object gets its own when
    /// it is made in a document (Make.New, a child made on its first read:
    /// Give) or taken into one without them, with what it owns, in its lists
    /// of values too (a copy added to a collection: GiveUnder), so the
    /// numbers follow the order objects are made in, not the order they are
    /// read in; they are kept in the object's store and
    /// saved with it. A document read back gives those its objects lack in
    /// document order (Library/Documents/DocumentIdentifiers.cs). An object
    /// outside any document gets one on its first read (Properties), under
    /// its own topmost owner. Objects made anew only to be compared or viewed
    /// get none (Withheld).
    ///
    /// A number is the next free one of its space under the object's
    /// topmost owner. A document keeps a counter per space
    /// (IdentifierCounters), which starts above the largest number of the
    /// space's range (First to Greatest) found in it, in its lists of values
    /// too (so a document read back goes on above them) and never below First, and gives the next
    /// free one once the range's end is reached; any other owner numbers
    /// above the largest found under it each time. A Guid identifier is a
    /// new Guid.
    /// </summary>
    internal static class Identifiers
    {
        private static readonly List<StandInObject> s_withheld = new(); // the objects under which no identifier is given (Withheld)
        private static volatile int s_withheldCount;

        /// <summary>The next identifier of `identifier`'s space for `target`, under `root`, its topmost owner (found when not given).</summary>
        public static object Next(StandInObject target, IdentifierAttribute identifier, StandInObject? root = null)
        {
            if (identifier.ValueType == typeof(Guid))
                return Guid.NewGuid();
            root ??= Owners.Root(target);
            long next = root.Counters?.Next(root, identifier) ?? NextUnder(root, identifier);
            return identifier.Boxed(next);
        }

        /// <summary>The next number of `mark`'s space under `root`, which keeps no counters: above the largest it holds, or the first free one.</summary>
        private static long NextUnder(StandInObject root, IdentifierAttribute mark)
        {
            long largest = Largest(root, mark);
            return largest < mark.Greatest ? largest + 1 : FreeAfter(HeldNumbers(root, mark), mark.First - 1, mark);
        }

        /// <summary>Gives `made`, an object just made, the identifiers it lacks, when it lies in a document.</summary>
        public static void Give(StandInObject made) => Give(made, ObjectRules.IdentifiersOf(made.GetType()));

        /// <summary>Give, for a maker that has looked up the identifiers of `made`'s type (`marks`) already.</summary>
        public static void Give(StandInObject made, IdentifierAttribute[] marks)
        {
            if (marks.Length > 0 && RootOf(made) is { IsDocument: true } root && !IsWithheld(made))
                GiveLacking(made, marks, root);
        }

        /// <summary>
        /// Gives `taken`, just taken into an owner, and every object under it
        /// the identifiers they lack, when it lies in a document. Most objects
        /// taken in own nothing and have no identifier: they cost no walk.
        /// </summary>
        public static void GiveUnder(StandInObject taken)
        {
            if (ObjectRules.IdentifiersOf(taken.GetType()).Length == 0 && !OwnsAny(taken))
                return;
            StandInObject root = RootOf(taken);
            if (!root.IsDocument || IsWithheld(taken))
                return;
            foreach (StandInObject each in Walks.DepthFirst(new[] { taken }, Owned))
                GiveLacking(each, ObjectRules.IdentifiersOf(each.GetType()), root);
        }

        /// <summary>Gives `target` the next number (a new Guid) of each space of `marks` that it holds none of; `root` is its topmost owner, when known.</summary>
        public static void GiveLacking(StandInObject target, IdentifierAttribute[] marks, StandInObject? root = null)
        {
            if (!MakeRoom(target, marks))
                return;
            foreach (IdentifierAttribute mark in marks)
            {
                if (!target.PropertyStore.ContainsKey(mark.Key))
                    target.PropertyStore.AddLacking(mark.Key, Next(target, mark, root));
            }
        }

        /// <summary>The topmost owner of `start` (StandInObject.Top: found in a step or two, however deep objects are made one inside the other).</summary>
        private static StandInObject RootOf(StandInObject start) => start.Top;

        /// <summary>
        /// Room in `target`'s store for the identifiers of `marks` it lacks,
        /// made at once: a store read back or just filled is as large as what
        /// it holds, and would otherwise grow by half again for them; false
        /// when it lacks none.
        /// </summary>
        public static bool MakeRoom(StandInObject target, IdentifierAttribute[] marks)
        {
            int lacking = 0;
            foreach (IdentifierAttribute mark in marks)
            {
                if (!target.PropertyStore.ContainsKey(mark.Key))
                    lacking++;
            }
            if (lacking > 0)
                target.PropertyStore.Reserve(target.PropertyStore.Count + lacking);
            return lacking > 0;
        }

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
        /// Holds back identifiers from the objects under `scope` (and `scope`
        /// itself) while it lasts, whichever thread makes them: a document
        /// being read, which gives them in document order once read
        /// (Library/Documents/DocumentIdentifiers.cs); a twin compared with a
        /// document's child, and what its OnMade makes, which belong to no
        /// document, whatever owner they read from. Objects made elsewhere
        /// meanwhile (in another document, by code the read calls back) get
        /// theirs as ever.
        /// </summary>
        public static WithheldScope Withheld(StandInObject scope)
        {
            lock (s_withheld)
            {
                s_withheld.Add(scope);
                s_withheldCount = s_withheld.Count;
            }
            return new WithheldScope(scope);
        }

        public readonly struct WithheldScope : IDisposable
        {
            private readonly StandInObject _scope;

            public WithheldScope(StandInObject scope) => _scope = scope;

            public void Dispose()
            {
                StandInObject ended = _scope;
                lock (s_withheld)
                {
                    s_withheld.RemoveAt(s_withheld.FindLastIndex(scope => ReferenceEquals(scope, ended)));
                    s_withheldCount = s_withheld.Count;
                }
            }
        }

        /// <summary>Whether `start` lies under an object whose identifiers are withheld.</summary>
        private static bool IsWithheld(StandInObject start)
        {
            if (s_withheldCount == 0)
                return false;
            lock (s_withheld)
            {
                for (StandInObject? current = start; current != null; current = current.Owner)
                {
                    foreach (StandInObject scope in s_withheld)
                    {
                        if (ReferenceEquals(current, scope))
                            return true;
                    }
                }
            }
            return false;
        }

        /// <summary>
        /// The largest number of `mark`'s space (First to Greatest) stored as
        /// its property by any object under `root` (its store values and
        /// items, and what their lists of values hold), whatever its type,
        /// or First - 1 when there is none: a space's numbers are told by
        /// their range, so a number an older document gave in another
        /// space's range is never given again.
        /// </summary>
        public static long Largest(StandInObject root, IdentifierAttribute mark)
        {
            long largest = mark.First - 1;
            foreach (long number in NumbersUnder(root, mark))
                largest = Math.Max(largest, number);
            return largest;
        }

        /// <summary>The numbers of `mark`'s space held under `root`, as Largest finds them.</summary>
        public static HashSet<long> HeldNumbers(StandInObject root, IdentifierAttribute mark) => new(NumbersUnder(root, mark));

        private static IEnumerable<long> NumbersUnder(StandInObject root, IdentifierAttribute mark)
        {
            foreach (StandInObject held in Walks.DepthFirst(new[] { root }, Held))
            {
                if (held.PropertyStore.TryGetValue(mark.Property, out object? value) && NumberOf(value) is long number && mark.Holds(number))
                    yield return number;
            }
        }

        /// <summary>
        /// The first number of `mark`'s space after `last` that `held` does
        /// not hold, from the space's first again after its greatest; an
        /// InvalidOperationException when the space has none left.
        /// </summary>
        public static long FreeAfter(HashSet<long> held, long last, IdentifierAttribute mark)
        {
            for (long number = last + 1; number <= mark.Greatest; number++)
            {
                if (!held.Contains(number))
                    return number;
            }
            for (long number = mark.First; number <= last; number++)
            {
                if (!held.Contains(number))
                    return number;
            }
            throw new InvalidOperationException(
                $"Every identifier of the space {mark.SpaceName}, from {mark.First} to {mark.Greatest}, is given already.");
        }

        /// <summary>An identifier's number; null for anything else (a Guid, a text, a float, nothing).</summary>
        public static long? NumberOf(object? value) => value switch
        {
            uint number => number,
            int number => number,
            long number => number,
            ulong number when number <= long.MaxValue => (long)number,
            ushort number => number,
            short number => number,
            byte number => number,
            sbyte number => number,
            _ => null,
        };

        private static IEnumerable<StandInObject> Held(StandInObject holder)
        {
            foreach (StandInObject held in holder.HeldObjects())
                yield return held;
        }

        private static bool OwnsAny(StandInObject holder)
        {
            foreach (StandInObject held in holder.HeldObjects())
            {
                if (ReferenceEquals(held.Owner, holder))
                    return true;
            }
            return false;
        }

        private static IEnumerable<StandInObject> Owned(StandInObject holder)
        {
            foreach (StandInObject held in holder.HeldObjects())
            {
                if (ReferenceEquals(held.Owner, holder))
                    yield return held;
            }
        }
    }
}
