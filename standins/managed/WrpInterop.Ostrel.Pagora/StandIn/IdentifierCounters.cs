using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The numbers a document has given its objects' identifiers, per space,
    /// kept by the document itself (StandInObject.Counters), so that they go
    /// when it goes. A space's counter starts above the largest number of its
    /// range found under the document when it first gives one, or at the
    /// range's first in a document known to hold none yet (a new one:
    /// StartEmpty), and gives each number once. A space whose greatest number
    /// has been given gathers the numbers the document holds once, and gives
    /// from then on the next free one (Identifiers.FreeAfter).
    /// </summary>
    internal sealed class IdentifierCounters
    {
        private static readonly Dictionary<string, int> s_spaces = new(StringComparer.Ordinal); // the code's spaces, numbered as first met

        private readonly object _gate = new();
        private Counter?[] _counters = new Counter?[4]; // by space number; a document has few spaces
        private bool _empty;

        private sealed class Counter(long last)
        {
            public long Last { get; set; } = last;
            /// <summary>The numbers the document holds, once the space's greatest has been given; null until then.</summary>
            public HashSet<long>? Held { get; set; }
        }

        /// <summary>
        /// The number of the space named `space`, the same for the whole
        /// process: the spaces are those the code's identifiers name, never a
        /// name read from a document, so they are few.
        /// </summary>
        public static int SpaceNumber(string space)
        {
            lock (s_spaces)
            {
                if (!s_spaces.TryGetValue(space, out int number))
                    s_spaces.Add(space, number = s_spaces.Count);
                return number;
            }
        }

        /// <summary>Notes that the document holds no number yet (it is being made): no space looks for the largest it holds.</summary>
        public void StartEmpty() => _empty = true;

        /// <summary>The next number of `mark`'s space in the document `root`.</summary>
        public long Next(StandInObject root, IdentifierAttribute mark)
        {
            lock (_gate)
            {
                Counter counter = Of(root, mark);
                bool noting = UndoLog.NotesStateOf(root); // a first read's upkeep may give a number in a busy deck
                long last = counter.Last;
                bool knewHeld = counter.Held != null;
                long next = counter.Last + 1;
                if (counter.Held == null && next <= mark.Greatest)
                {
                    counter.Last = next;
                }
                else
                {
                    counter.Held ??= Identifiers.HeldNumbers(root, mark);
                    next = Identifiers.FreeAfter(counter.Held, counter.Last, mark);
                    counter.Held.Add(next);
                    counter.Last = next;
                }
                if (noting)
                    NoteUndo(root, counter, last, next, knewHeld);
                return next;
            }
        }

        /// <summary>
        /// Notes how to take back the number `given`, should the call fail
        /// (UndoLog): the counter goes back to `last` while no other call has
        /// given a number since (a first read's upkeep, in a deck the call
        /// holds busy), else
        /// it keeps the later number and `given` is left unused.
        /// </summary>
        private void NoteUndo(StandInObject root, Counter counter, long last, long given, bool knewHeld)
        {
            UndoLog.Note(root, () =>
            {
                lock (_gate)
                {
                    if (counter.Last != given)
                    {
                        counter.Held?.Remove(given);
                        return;
                    }
                    if (!knewHeld)
                        counter.Held = null;
                    else
                        counter.Held!.Remove(given);
                    counter.Last = last;
                }
            });
        }

        private Counter Of(StandInObject root, IdentifierAttribute mark)
        {
            int space = mark.SpaceNumber;
            if (space >= _counters.Length)
                Array.Resize(ref _counters, Math.Max(space + 1, 2 * _counters.Length));
            return _counters[space] ??= new Counter(_empty ? mark.First - 1 : Identifiers.Largest(root, mark));
        }
    }
}
