using System;
using System.Collections;
using System.Collections.Generic;
using System.Collections.ObjectModel;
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
                change.Deck, new DeckWritingList<object?>(change, 3, 1, 2), new DeckWritingArrayList(change),
                new DeckWritingList<string?>(change, "c", "a", "b"),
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

    /// <summary>A list (an IList and an IList&lt;T&gt;), each change of which is a DeckChange first.</summary>
    internal sealed class DeckWritingList<T> : Collection<T>, IEffectParamSource
    {
        private readonly DeckChange _change;

        public DeckWritingList(DeckChange change, params T[] items)
            : base(new List<T>(items))
        {
            _change = change;
        }

        protected override void InsertItem(int index, T item)
        {
            _change.Made();
            base.InsertItem(index, item);
        }

        protected override void SetItem(int index, T item)
        {
            _change.Made();
            base.SetItem(index, item);
        }

        protected override void RemoveItem(int index)
        {
            _change.Made();
            base.RemoveItem(index);
        }

        protected override void ClearItems()
        {
            _change.Made();
            base.ClearItems();
        }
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
