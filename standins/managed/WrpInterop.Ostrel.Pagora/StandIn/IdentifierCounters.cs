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
        private readonly List<Counter> _counters = new(4); // a document has few spaces
        private bool _empty;

        private sealed class Counter
        {
            public Counter(string space, long last)
            {
                Space = space;
                Last = last;
            }

            public string Space { get; }
            public long Last { get; set; }
            /// <summary>The numbers the document holds, once the space's greatest has been given; null until then.</summary>
            public HashSet<long>? Held { get; set; }
        }

        /// <summary>Notes that the document holds no number yet (it is being made): no space looks for the largest it holds.</summary>
        public void StartEmpty() => _empty = true;

        /// <summary>The next number of `mark`'s space in the document `root`.</summary>
        public long Next(StandInObject root, IdentifierAttribute mark)
        {
            lock (_counters)
            {
                Counter counter = Of(root, mark);
                long next = counter.Last + 1;
                if (counter.Held == null && next <= mark.Greatest)
                    return counter.Last = next;
                counter.Held ??= Identifiers.HeldNumbers(root, mark);
                next = Identifiers.FreeAfter(counter.Held, counter.Last, mark);
                counter.Held.Add(next);
                return counter.Last = next;
            }
        }

        private Counter Of(StandInObject root, IdentifierAttribute mark)
        {
            string space = mark.SpaceName;
            foreach (Counter known in _counters)
            {
                if (string.Equals(known.Space, space, StringComparison.Ordinal))
                    return known;
            }
            var counter = new Counter(space, _empty ? mark.First - 1 : Identifiers.Largest(root, mark));
            _counters.Add(counter);
            return counter;
        }
    }
}
