using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// An untyped list seen as IList&lt;object?&gt;, so that the typed list rules
    /// serve it too. Every read and write goes to the list itself (an array
    /// keeps its own element checks); a copy enumerates it.
    /// </summary>
    internal sealed class ObjectListView : IList<object?>
    {
        private readonly IList _items;

        public ObjectListView(IList items) => _items = items;

        public int Count => _items.Count;

        public bool IsReadOnly => _items.IsReadOnly;

        public object? this[int index]
        {
            get => _items[index];
            set => _items[index] = value;
        }

        public void Add(object? item) => _items.Add(item);

        public void Clear() => _items.Clear();

        public bool Contains(object? item) => _items.Contains(item);

        public int IndexOf(object? item) => _items.IndexOf(item);

        public void Insert(int index, object? item) => _items.Insert(index, item);

        public void RemoveAt(int index) => _items.RemoveAt(index);

        public bool Remove(object? item)
        {
            int count = _items.Count;
            _items.Remove(item);
            return _items.Count != count;
        }

        public void CopyTo(object?[] array, int arrayIndex)
        {
            foreach (object? item in _items)
                array[arrayIndex++] = item;
        }

        public IEnumerator<object?> GetEnumerator()
        {
            foreach (object? item in _items)
                yield return item;
        }

        IEnumerator IEnumerable.GetEnumerator() => _items.GetEnumerator();
    }
}
