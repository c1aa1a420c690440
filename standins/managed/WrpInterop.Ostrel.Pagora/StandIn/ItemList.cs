using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The items of a stand-in object (StandInObject.ItemList): an array of
    /// its own with the members of a List that the stand-in and the
    /// library's hand-written parts use, their answers and refusals as a
    /// List gives them. Every change passes here and is noted in the entry
    /// call's UndoLog, so that a call that fails leaves the items as they
    /// were (ItemCollection's rules run above it); a list of an object made
    /// during the call notes nothing. Version moves on with every change, an
    /// undo's too, as a List's does for its enumerators: what follows the
    /// items (ItemCounts, MediaIndex) counts them again after a change it was
    /// not told of.
    /// </summary>
    internal sealed class ItemList : IList<object?>, IReadOnlyList<object?>
    {
        private object?[] _items;
        private int _count;
        private readonly StandInObject _holder; // the object whose items these are, whose writes UndoLog notes

        public ItemList(int capacity, StandInObject holder)
        {
            _items = capacity == 0 ? [] : new object?[capacity];
            _holder = holder;
        }

        /// <summary>How many changes the items have seen: the same number, the same items.</summary>
        public int Version { get; private set; }

        public int Count => _count;

        public int Capacity
        {
            get => _items.Length;
            set
            {
                ArgumentOutOfRangeException.ThrowIfLessThan(value, _count);
                if (value != _items.Length)
                    Array.Resize(ref _items, value);
            }
        }

        public bool IsReadOnly => false;

        public object? this[int index]
        {
            get => (uint)index < (uint)_count ? _items[index] : throw OutOfRange();
            set
            {
                if ((uint)index >= (uint)_count)
                    throw OutOfRange();
                UndoLog? noter = Noter;
                object? before = _items[index];
                _items[index] = value;
                Version++;
                noter?.Items(this, before, Noted(Change.Set, index));
            }
        }

        /// <summary>The items in place, for a walk that allocates nothing; valid until the next change.</summary>
        public ReadOnlySpan<object?> AsSpan() => new(_items, 0, _count);

        public void Add(object? item)
        {
            UndoLog? noter = Noter;
            Put(_count, item);
            noter?.Items(this, null, Noted(Change.Added, _count - 1));
        }

        public void Insert(int index, object? item)
        {
            if ((uint)index > (uint)_count)
                throw BeyondTheEnd();
            UndoLog? noter = Noter;
            Put(index, item);
            noter?.Items(this, null, Noted(Change.Added, index));
        }

        public void RemoveAt(int index)
        {
            if ((uint)index >= (uint)_count)
                throw OutOfRange();
            UndoLog? noter = Noter;
            object? removed = _items[index];
            Take(index, 1);
            noter?.Items(this, removed, Noted(Change.Removed, index));
        }

        public bool Remove(object? item)
        {
            int index = IndexOf(item);
            if (index < 0)
                return false;
            RemoveAt(index);
            return true;
        }

        public void AddRange(IEnumerable<object?> items)
        {
            UndoLog? noter = Noter;
            int count = _count;
            object?[] added = [.. items];
            Room(_count + added.Length);
            added.CopyTo(_items, _count);
            _count += added.Length;
            Version++;
            noter?.Items(this, null, Noted(Change.Appended, count));
        }

        public void InsertRange(int index, IEnumerable<object?> items)
        {
            if ((uint)index > (uint)_count)
                throw BeyondTheEnd();
            object?[]? before = Noter != null ? ToArray() : null;
            object?[] inserted = [.. items];
            Room(_count + inserted.Length);
            Array.Copy(_items, index, _items, index + inserted.Length, _count - index);
            inserted.CopyTo(_items, index);
            _count += inserted.Length;
            Changed(before);
        }

        public int RemoveAll(Predicate<object?> match)
        {
            object?[]? before = Noter != null ? ToArray() : null;
            int kept = 0;
            for (int k = 0; k < _count; k++)
            {
                if (!match(_items[k]))
                    _items[kept++] = _items[k];
            }
            int removed = _count - kept;
            Array.Clear(_items, kept, removed);
            _count = kept;
            Changed(before);
            return removed;
        }

        public void Clear()
        {
            object?[]? before = Noter != null ? ToArray() : null;
            Array.Clear(_items, 0, _count);
            _count = 0;
            Changed(before);
        }

        /// <summary>
        /// The log that notes the list's writes for an undo (UndoLog.Noter),
        /// else null: asked before a write, since it refuses one to a deck
        /// another call holds busy.
        /// </summary>
        private UndoLog? Noter => UndoLog.Noter(_holder);

        /// <summary>Notes a change of many places, `before` the items as they were (null: not noted).</summary>
        private void Changed(object?[]? before)
        {
            Version++;
            if (before != null)
                Noter!.Items(this, before, Noted(Change.Whole, 0)); // the log that gave `before`
        }

        /// <summary>Puts `item` at `index` (0 to Count), the items from there on one place further.</summary>
        private void Put(int index, object? item)
        {
            Room(_count + 1);
            if (index < _count)
                Array.Copy(_items, index, _items, index + 1, _count - index);
            _items[index] = item;
            _count++;
            Version++;
        }

        /// <summary>Takes `count` items out from `index` on, the items after them moving up.</summary>
        private void Take(int index, int count)
        {
            _count -= count;
            if (index < _count)
                Array.Copy(_items, index + count, _items, index, _count - index);
            Array.Clear(_items, _count, count);
            Version++;
        }

        /// <summary>Room for `count` items: twice the room there was, at least 4, as a List grows.</summary>
        private void Room(int count)
        {
            if (count > _items.Length)
                Array.Resize(ref _items, Math.Max(count, Math.Max(4, 2 * _items.Length)));
        }

        /// <summary>A List's refusal of an index that names no item.</summary>
        private static ArgumentOutOfRangeException OutOfRange() =>
            new("index", "Index was out of range. Must be non-negative and less than the size of the collection.");

        /// <summary>A List's refusal of a place to insert at beyond its items.</summary>
        private static ArgumentOutOfRangeException BeyondTheEnd() => new("index", "Index must be within the bounds of the List.");

        public bool Contains(object? item) => IndexOf(item) >= 0;

        public int IndexOf(object? item) => Array.IndexOf(_items, item, 0, _count);

        public int FindIndex(Predicate<object?> match)
        {
            for (int k = 0; k < _count; k++)
            {
                if (match(_items[k]))
                    return k;
            }
            return -1;
        }

        public object?[] ToArray() => AsSpan().ToArray();

        public void CopyTo(object?[] array, int arrayIndex) => Array.Copy(_items, 0, array, arrayIndex, _count);

        /// <summary>Copies the items into an array of any element type, as a List's ICollection.CopyTo does, its refusals too.</summary>
        public void CopyTo(Array array, int index) => ((ICollection)new List<object?>(ToArray())).CopyTo(array, index);

        public Enumerator GetEnumerator() => new(this);

        IEnumerator<object?> IEnumerable<object?>.GetEnumerator() => GetEnumerator();

        IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        /// <summary>The items in order; a change of the list while it walks them is refused, as a List's enumerator refuses it.</summary>
        public struct Enumerator : IEnumerator<object?>
        {
            private readonly ItemList _list;
            private readonly int _version;
            private int _next;

            internal Enumerator(ItemList list)
            {
                _list = list;
                _version = list.Version;
                _next = 0;
                Current = null;
            }

            public object? Current { get; private set; }

            public bool MoveNext()
            {
                if (_version != _list.Version)
                    throw new InvalidOperationException("Collection was modified; enumeration operation may not execute.");
                if (_next >= _list._count)
                {
                    Current = null;
                    return false;
                }
                Current = _list._items[_next++];
                return true;
            }

            readonly object? IEnumerator.Current => Current;

            void IEnumerator.Reset()
            {
                _next = 0;
                Current = null;
            }

            public readonly void Dispose()
            {
            }
        }

        /// <summary>What a noted change did, with the place it did it at.</summary>
        private enum Change
        {
            Added, // an item put at the place
            Removed, // the item noted taken from the place
            Set, // the item noted replaced at the place
            Appended, // items added after the place, the count before
            Whole, // the items noted replaced by others
        }

        private static int Noted(Change change, int index) => index * 8 + (int)change;

        /// <summary>Undoes one change noted (UndoLog), the items being as the change left them.</summary>
        internal void Undo(object? before, int noted)
        {
            int index = noted / 8;
            switch ((Change)(noted % 8))
            {
                case Change.Added:
                    Take(index, 1);
                    break;
                case Change.Removed:
                    Put(index, before);
                    break;
                case Change.Set:
                    _items[index] = before;
                    Version++;
                    break;
                case Change.Appended:
                    Take(index, _count - index);
                    break;
                case Change.Whole:
                    var items = (object?[])before!;
                    Array.Clear(_items, 0, _count);
                    Room(items.Length);
                    items.CopyTo(_items, 0);
                    _count = items.Length;
                    Version++;
                    break;
            }
        }
    }
}
