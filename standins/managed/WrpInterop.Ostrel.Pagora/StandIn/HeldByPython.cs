using System.Collections.Generic;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What Python holds under one topmost owner (a deck): the objects under
    /// it the native side holds a handle to, which is what the deck's close
    /// looks at (ClosedDecks), so that a close costs what the user holds of
    /// that deck, whatever Python holds of other decks.
    ///
    /// A handle given out (Handles.New) counts on its object, and an object
    /// whose count leaves 0 is noted once under its topmost owner then, a
    /// deck keeping the record of its own; a handle given back only counts
    /// down. So a handle to an object noted already costs an increment, and
    /// the deck itself, or an object on its own, is noted nowhere (a close
    /// meets the deck without it, and an object on its own has nothing to
    /// close). An object that comes to lie under another topmost owner by
    /// taking an owner (Adopted) brings its record, and itself when held,
    /// to that owner's. An object Python held while it lay under another
    /// deck stays in that deck's record, and the close of its own decides it
    /// when it is next asked for (ClosedDecks.Outlives), as any object the
    /// close did not meet. A record drops the objects no handle holds any
    /// more once it has grown to twice what it held after its last drop, so
    /// it holds at most about twice what Python holds under the deck.
    /// </summary>
    internal sealed class HeldByPython
    {
        private readonly List<StandInObject> _objects = new();

        private int _dropAt = 64;

        /// <summary>A handle to `held` was given out (Handles.New).</summary>
        public static void HandedOut(StandInObject held)
        {
            if (Interlocked.Increment(ref held.HandleCount) == 1 && !Volatile.Read(ref held.HeldNoted))
                Note(held, held.Top);
        }

        /// <summary>A handle to `held` was given back (Handles.Free).</summary>
        public static void HandedBack(StandInObject held) => Interlocked.Decrement(ref held.HandleCount);

        /// <summary>
        /// `adopted`, an object on its own, takes an owner whose topmost
        /// owner is `top`: what Python holds under it, and itself when
        /// held, now lies under `top`.
        /// </summary>
        public static void Adopted(StandInObject adopted, StandInObject top)
        {
            if (Interlocked.Exchange(ref adopted.HeldUnder, null) is HeldByPython record)
            {
                HeldByPython into = Of(top);
                lock (record)
                {
                    lock (into)
                        into.Take(record._objects);
                    record._objects.Clear();
                }
            }
            if (Volatile.Read(ref adopted.HandleCount) > 0 && !Volatile.Read(ref adopted.HeldNoted))
                Note(adopted, top);
        }

        /// <summary>
        /// The objects Python holds under `deck`, closed (ClosedDecks), as
        /// noted: each one still lies under the deck only if it has not left
        /// it since. The deck forgets its record.
        /// </summary>
        public static StandInObject[] TakenFrom(StandInObject deck)
        {
            if (Interlocked.Exchange(ref deck.HeldUnder, null) is not HeldByPython record)
                return [];
            lock (record)
            {
                var held = new List<StandInObject>(record._objects.Count);
                foreach (StandInObject each in record._objects)
                {
                    Volatile.Write(ref each.HeldNoted, false);
                    if (Volatile.Read(ref each.HandleCount) > 0)
                        held.Add(each);
                }
                record._objects.Clear();
                return [.. held];
            }
        }

        private static HeldByPython Of(StandInObject top) =>
            Volatile.Read(ref top.HeldUnder) ?? Interlocked.CompareExchange(ref top.HeldUnder, new HeldByPython(), null) ?? top.HeldUnder!;

        private static void Note(StandInObject held, StandInObject top)
        {
            if (ReferenceEquals(top, held))
                return; // on its own: noted once it takes an owner (Adopted)
            HeldByPython record = Of(top);
            lock (record)
            {
                if (held.HeldNoted)
                    return;
                held.HeldNoted = true;
                record._objects.Add(held);
                if (record._objects.Count >= record._dropAt)
                    record.DropUnheld();
            }
        }

        private void Take(List<StandInObject> objects)
        {
            _objects.AddRange(objects);
            if (_objects.Count >= _dropAt)
                DropUnheld();
        }

        /// <summary>
        /// Drops the objects no handle holds. An object handed out again
        /// meanwhile either is seen held here and kept, or sees itself not
        /// noted and notes itself again (HandedOut), each having written
        /// before it reads what the other writes.
        /// </summary>
        private void DropUnheld()
        {
            int kept = 0;
            for (int k = 0; k < _objects.Count; k++)
            {
                StandInObject each = _objects[k];
                if (Volatile.Read(ref each.HandleCount) == 0)
                {
                    Volatile.Write(ref each.HeldNoted, false);
                    Interlocked.MemoryBarrier();
                    if (Volatile.Read(ref each.HandleCount) == 0)
                        continue;
                    each.HeldNoted = true;
                }
                _objects[kept++] = each;
            }
            _objects.RemoveRange(kept, _objects.Count - kept);
            _dropAt = System.Math.Max(64, 2 * kept);
        }
    }
}
