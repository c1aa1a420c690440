using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands Python lists each change of which writes a deck and then runs
    /// Python code, so that the code meets the deck held busy by the entry
    /// call that changes the list, and a write it makes to the deck is
    /// refused with a text that names that call by the member Python called
    /// (UndoLog.Busy). New(hook) gives the Python list [deck, list, array
    /// list, texts]: a new deck, an IList and an ArrayList of the numbers 3,
    /// 1 and 2, and an IList&lt;string&gt; of "c", "a" and "b", which before each
    /// change set the deck's first slide number and read the first item of
    /// the Python sequence `hook`, whose code runs there. The lists are of the
    /// API's kind IEffectParamSource, which has no members, so that the bridge
    /// has a Python type to hand them out as; a cast to an adapter or a
    /// generic wrapper gives that over them.
    /// </summary>
    public static class DeckWritingListFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr New(IntPtr hook) => Reported.Call(hook, static hook =>
        {
            var change = new DeckChange(hook);
            return PyValues.WriteValue(new object?[]
            {
                change.Deck, new DeckWritingList(change), new DeckWritingArrayList(change), new DeckWritingTexts(change),
            });
        }, IntPtr.Zero);
    }

    /// <summary>What each change of a deck-writing list does first: it writes the deck, then reads the hook's first item.</summary>
    internal sealed class DeckChange
    {
        private readonly PySequenceProxy _hook;
        private int _changes;

        public DeckChange(IntPtr hook)
        {
            _hook = new PySequenceProxy(hook);
        }

        public Presentation Deck { get; } = Presentation.New();

        public void Made()
        {
            Deck.SetProperty("FirstSlideNumber", ++_changes);
            _ = _hook[0];
        }
    }

    /// <summary>An IList of any items, each change of which is a DeckChange first.</summary>
    internal sealed class DeckWritingList : IList, IEffectParamSource
    {
        private readonly DeckChange _change;
        private readonly List<object?> _items = new() { 3, 1, 2 };

        public DeckWritingList(DeckChange change)
        {
            _change = change;
        }

        public object? this[int index]
        {
            get => _items[index];
            set
            {
                _change.Made();
                _items[index] = value;
            }
        }

        public bool IsFixedSize => false;

        public bool IsReadOnly => false;

        public int Count => _items.Count;

        public bool IsSynchronized => false;

        public object SyncRoot => this;

        public int Add(object? value)
        {
            _change.Made();
            _items.Add(value);
            return _items.Count - 1;
        }

        public void Clear()
        {
            _change.Made();
            _items.Clear();
        }

        public bool Contains(object? value) => _items.Contains(value);

        public int IndexOf(object? value) => _items.IndexOf(value);

        public void Insert(int index, object? value)
        {
            _change.Made();
            _items.Insert(index, value);
        }

        public void Remove(object? value)
        {
            _change.Made();
            _items.Remove(value);
        }

        public void RemoveAt(int index)
        {
            _change.Made();
            _items.RemoveAt(index);
        }

        public void CopyTo(Array array, int index) => ((ICollection)_items).CopyTo(array, index);

        public IEnumerator GetEnumerator() => _items.GetEnumerator();
    }

    /// <summary>An IList&lt;string&gt;, each change of which is a DeckChange first.</summary>
    internal sealed class DeckWritingTexts : IList<string?>, IEffectParamSource
    {
        private readonly DeckChange _change;
        private readonly List<string?> _items = new() { "c", "a", "b" };

        public DeckWritingTexts(DeckChange change)
        {
            _change = change;
        }

        public string? this[int index]
        {
            get => _items[index];
            set
            {
                _change.Made();
                _items[index] = value;
            }
        }

        public int Count => _items.Count;

        public bool IsReadOnly => false;

        public void Add(string? item)
        {
            _change.Made();
            _items.Add(item);
        }

        public void Clear()
        {
            _change.Made();
            _items.Clear();
        }

        public bool Contains(string? item) => _items.Contains(item);

        public void CopyTo(string?[] array, int arrayIndex) => _items.CopyTo(array, arrayIndex);

        public int IndexOf(string? item) => _items.IndexOf(item);

        public void Insert(int index, string? item)
        {
            _change.Made();
            _items.Insert(index, item);
        }

        public bool Remove(string? item)
        {
            _change.Made();
            return _items.Remove(item);
        }

        public void RemoveAt(int index)
        {
            _change.Made();
            _items.RemoveAt(index);
        }

        public IEnumerator<string?> GetEnumerator() => _items.GetEnumerator();

        IEnumerator IEnumerable.GetEnumerator() => _items.GetEnumerator();
    }

    /// <summary>An ArrayList each change of which is a DeckChange first.</summary>
    internal sealed class DeckWritingArrayList : ArrayList, IEffectParamSource
    {
        /// <summary>Null while the base class fills the list with its first items, which are no change.</summary>
        private readonly DeckChange? _change;

        public DeckWritingArrayList(DeckChange change)
            : base(new object[] { 3, 1, 2 })
        {
            _change = change;
        }

        public override object? this[int index]
        {
            get => base[index];
            set
            {
                _change?.Made();
                base[index] = value;
            }
        }

        public override int Capacity
        {
            get => base.Capacity;
            set
            {
                _change?.Made();
                base.Capacity = value;
            }
        }

        public override int Add(object? value)
        {
            _change?.Made();
            return base.Add(value);
        }

        public override void AddRange(ICollection c)
        {
            _change?.Made();
            base.AddRange(c);
        }

        public override void Clear()
        {
            _change?.Made();
            base.Clear();
        }

        public override void Insert(int index, object? value)
        {
            _change?.Made();
            base.Insert(index, value);
        }

        public override void InsertRange(int index, ICollection c)
        {
            _change?.Made();
            base.InsertRange(index, c);
        }

        public override void Remove(object? obj)
        {
            _change?.Made();
            base.Remove(obj);
        }

        public override void RemoveAt(int index)
        {
            _change?.Made();
            base.RemoveAt(index);
        }

        public override void RemoveRange(int index, int count)
        {
            _change?.Made();
            base.RemoveRange(index, count);
        }

        public override void Reverse(int index, int count)
        {
            _change?.Made();
            base.Reverse(index, count);
        }

        public override void SetRange(int index, ICollection c)
        {
            _change?.Made();
            base.SetRange(index, c);
        }

        public override void Sort(int index, int count, IComparer? comparer)
        {
            _change?.Made();
            base.Sort(index, count, comparer);
        }
    }
}
