using System.Collections.Generic;
using System.Numerics;
using System.Runtime.CompilerServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The objects one read made, numbered, with their owners among them
    /// as numbers (read afresh from each object), and a few marks on each
    /// for the walks of ReadObjects' owner mends. An object's number is
    /// found by its identity in a table of numbers alone (the objects
    /// themselves are the list they were made in), a few bytes an object.
    /// </summary>
    internal sealed class OwnerTree
    {
        public const byte Walking = 1, Done = 2, Named = 4;

        private readonly int[] _slots; // by the identity hash of an object, its number + 1; 0: free
        private readonly byte[] _marks;

        /// <summary>Numbers the objects of `made` in their order, taking repeats out of the list.</summary>
        public OwnerTree(ChunkedList<StandInObject> made)
        {
            _slots = new int[BitOperations.RoundUpToPowerOf2((uint)(made.Count + made.Count / 3 + 1))];
            int count = 0;
            for (int k = 0; k < made.Count; k++)
            {
                StandInObject each = made[k];
                ref int slot = ref Slot(each, made, count);
                if (slot != 0)
                    continue;
                slot = count + 1;
                made[count++] = each;
            }
            made.SetCount(count);
            Objects = made;
            _marks = new byte[count];
        }

        public ChunkedList<StandInObject> Objects { get; }

        public int Count => Objects.Count;

        /// <summary>The number of `value`; -1 when it is none of the objects read.</summary>
        public int IndexOf(StandInObject value) => Slot(value, Objects, Count) - 1;

        /// <summary>The slot of `value` in the table: the one holding its number, or the free one where it goes.</summary>
        private ref int Slot(StandInObject value, ChunkedList<StandInObject> objects, int count)
        {
            int mask = _slots.Length - 1;
            for (int at = RuntimeHelpers.GetHashCode(value) & mask; ; at = (at + 1) & mask)
            {
                int number = _slots[at] - 1;
                if (number < 0 || (number < count && ReferenceEquals(objects[number], value)))
                    return ref _slots[at];
            }
        }

        public bool Has(int number, byte mark) => (_marks[number] & mark) != 0;

        public void Mark(int number, byte mark) => _marks[number] |= mark;

        public void Unmark(int number, byte mark) => _marks[number] &= (byte)~mark;

        /// <summary>Marks `target` as an object whose owner the document names.</summary>
        public void MarkNamed(StandInObject target)
        {
            if (IndexOf(target) is int number and >= 0)
                Mark(number, Named);
        }

        /// <summary>The number of the owner of object `number`; -1 when its owner is none of the objects read.</summary>
        public int OwnerOf(int number) => Objects[number].Owner is StandInObject owner ? IndexOf(owner) : -1;

        /// <summary>
        /// When the depth-first walk of the owner tree enters and leaves
        /// each object. Each object's next sibling is read when its owner
        /// is entered and its first child when it is entered itself, so
        /// the times take the places of those links.
        /// </summary>
        public (int[] Entered, int[] Left) Numbered()
        {
            var firstChild = new int[Count];
            var nextSibling = new int[Count];
            System.Array.Fill(firstChild, -1);
            var roots = new List<int>();
            for (int k = 0; k < Count; k++)
            {
                int owner = OwnerOf(k);
                if (owner < 0)
                {
                    roots.Add(k);
                    continue;
                }
                nextSibling[k] = firstChild[owner];
                firstChild[owner] = k;
            }
            int[] entered = nextSibling, left = firstChild;
            int clock = 0;
            var pending = new Stack<int>(); // ~k: leave k
            foreach (int root in roots)
            {
                pending.Push(root);
                while (pending.TryPop(out int next))
                {
                    if (next < 0)
                    {
                        left[~next] = clock++;
                        continue;
                    }
                    pending.Push(~next);
                    for (int child = firstChild[next]; child >= 0; child = nextSibling[child])
                        pending.Push(child);
                    entered[next] = clock++;
                }
            }
            return (entered, left);
        }
    }
}
