using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The items of a stand-in object (StandInObject.ItemList), with the
    /// members of a List that the stand-in and the library's hand-written
    /// parts use. Every change passes here and is noted in the entry call's
    /// UndoLog, so that a call that fails leaves the items as they were
    /// (ItemCollection's rules ask nothing of it: they run above it). A list
    /// of an object made during the call notes nothing. Version moves on with
    /// every change, an undo's too, as a List's does for its enumerators:
    /// what follows the items (ItemCounts, MediaIndex) counts them again
    /// after a change it was not told of.
    /// </summary>
    internal sealed class ItemList : IList<object?>, IReadOnlyList<object?>
    {
        private readonly List<object?> _items;
        private readonly long _bornIn; // the entry call the holder was made in (StandInObject.BornIn)

        public ItemList(int capacity, long bornIn)
        {
            _items = new List<object?>(capacity);
            _bornIn = bornIn;
        }

        /// <summary>How many changes the items have seen: the same number, the same items.</summary>
        public int Version { get; private set; }

        public int Count => _items.Count;

        public int Capacity
        {
            get => _items.Capacity;
            set => _items.Capacity = value;
        }

        public bool IsReadOnly => false;

        public object? this[int index]
        {
            get => _items[index];
            set
            {
                object? before = _items[index];
                _items[index] = value;
                Version++;
                if (UndoLog.Notes(_bornIn))
                    UndoLog.Items(this, before, Noted(Change.Set, index));
            }
        }

        /// <summary>The items in place, for a walk that allocates nothing; valid until the next change.</summary>
        public ReadOnlySpan<object?> AsSpan() => CollectionsMarshal.AsSpan(_items);

        public void Add(object? item)
        {
            _items.Add(item);
            Version++;
            if (UndoLog.Notes(_bornIn))
                UndoLog.Items(this, null, Noted(Change.Added, _items.Count - 1));
        }

        public void Insert(int index, object? item)
        {
            _items.Insert(index, item);
            Version++;
            if (UndoLog.Notes(_bornIn))
                UndoLog.Items(this, null, Noted(Change.Added, index));
        }

        public void RemoveAt(int index)
        {
            object? removed = _items[index];
            _items.RemoveAt(index);
            Version++;
            if (UndoLog.Notes(_bornIn))
                UndoLog.Items(this, removed, Noted(Change.Removed, index));
        }

        public bool Remove(object? item)
        {
            int index = _items.IndexOf(item);
            if (index < 0)
                return false;
            RemoveAt(index);
            return true;
        }

        public void AddRange(IEnumerable<object?> items)
        {
            int count = _items.Count;
            _items.AddRange(items);
            Version++;
            if (UndoLog.Notes(_bornIn))
                UndoLog.Items(this, null, Noted(Change.Appended, count));
        }

        public void InsertRange(int index, IEnumerable<object?> items)
        {
            object?[]? before = UndoLog.Notes(_bornIn) ? _items.ToArray() : null;
            _items.InsertRange(index, items);
            Changed(before);
        }

        public int RemoveAll(Predicate<object?> match)
        {
            object?[]? before = UndoLog.Notes(_bornIn) ? _items.ToArray() : null;
            int removed = _items.RemoveAll(match);
            Changed(before);
            return removed;
        }

        public void Clear()
        {
            object?[]? before = UndoLog.Notes(_bornIn) && _items.Count > 0 ? _items.ToArray() : null;
            _items.Clear();
            Changed(before);
        }

        /// <summary>Notes a change of many places, `before` the items as they were (null when nothing is noted).</summary>
        private void Changed(object?[]? before)
        {
            Version++;
            if (before != null)
                UndoLog.Items(this, before, Noted(Change.Whole, 0));
        }

        public bool Contains(object? item) => _items.Contains(item);

        public int IndexOf(object? item) => _items.IndexOf(item);

        public int FindIndex(Predicate<object?> match) => _items.FindIndex(match);

        public object?[] ToArray() => _items.ToArray();

        public void CopyTo(object?[] array, int arrayIndex) => _items.CopyTo(array, arrayIndex);

        /// <summary>Copies the items into an array of any element type (ICollection.CopyTo).</summary>
        public void CopyTo(Array array, int index) => ((ICollection)_items).CopyTo(array, index);

        public List<object?>.Enumerator GetEnumerator() => _items.GetEnumerator();

        IEnumerator<object?> IEnumerable<object?>.GetEnumerator() => _items.GetEnumerator();

        IEnumerator IEnumerable.GetEnumerator() => _items.GetEnumerator();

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
                    _items.RemoveAt(index);
                    break;
                case Change.Removed:
                    _items.Insert(index, before);
                    break;
                case Change.Set:
                    _items[index] = before;
                    break;
                case Change.Appended:
                    _items.RemoveRange(index, _items.Count - index);
                    break;
                case Change.Whole:
                    _items.Clear();
                    _items.AddRange((object?[])before!);
                    break;
            }
            Version++;
        }
    }
}
