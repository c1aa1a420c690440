using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The base of every stand-in class of the library. It holds the values of
    /// the object's properties (the property store) and a list of items, and
    /// offers, as public members over that list, everything IDisposable,
    /// IEnumerable, IEnumerator, ICollection and IList ask for: a class that
    /// lists one of those interfaces implements it through these members
    /// without writing any. Only classes that list an interface are of it, so
    /// `is IList` and casts keep their real answers.
    ///
    /// Every object may have an owner: the object whose property store or
    /// item list it was made for or added to (see Owners). Back-references
    /// (`slide`, `presentation`, `parent_group`, ...) walk up the owners.
    ///
    /// Fields are created on first use, so an object made without running a
    /// constructor (see StandInFactory) works as well.
    /// </summary>
    public abstract class StandInObject
    {
        private PropertyStore _properties;
        private ItemList? _items;
        private int _moves; // MoveNext calls since the start, at most Count + 1
        private StandInObject? _owner;
        private Looseness _loose;
        private object? _referrers;

        /// <summary>
        /// The number of the entry call the object was made in on its thread
        /// (outside any, of the latest call on any thread), which no write of
        /// that call notes for an undo (UndoLog.Now).
        /// </summary>
        internal long BornIn { get; } = UndoLog.Now;

        /// <summary>
        /// What holds the object busy as a deck (UndoLog, which alone writes
        /// it): 0 nothing, a call's number while that call has written it
        /// (UndoLog.Hold), less than 0 the number of saves of it under way,
        /// negated (UndoLog.SaveItsReceiver). A field, so that it is read and set
        /// without a lock.
        /// </summary>
        internal long BusyMark;

        /// <summary>
        /// The handles the native side holds to the object; whether it is
        /// noted in the record of what Python holds under its topmost owner;
        /// and, for a topmost owner, that record (HeldByPython, which alone
        /// writes them).
        /// </summary>
        internal int HandleCount;
        internal bool HeldNoted;
        internal HeldByPython? HeldUnder;

        /// <summary>The stored property values by managed property name (the object's own store, by reference).</summary>
        internal ref PropertyStore PropertyStore
        {
            get
            {
                _properties.Attach(this);
                return ref _properties;
            }
        }

        /// <summary>The items behind the collection members and the indexer entry points.</summary>
        internal ItemList ItemList => _items ??= new ItemList(1, this); // most lists hold one item or few

        /// <summary>A list with room for `count` items, for a reader that expects that many; false when the object has a list.</summary>
        internal bool ReserveItems(int count)
        {
            if (_items != null)
                return false;
            _items = new ItemList(count, this);
            return true;
        }

        /// <summary>Gives back the room no item takes, after ReserveItems expected more; a list left empty goes.</summary>
        internal void TrimItems()
        {
            if (_items is { Count: 0 })
                _items = null;
            else if (_items != null && _items.Capacity > _items.Count)
                _items.Capacity = _items.Count;
        }

        /// <summary>The items as they are, without making a list the object has not got (a save reads every object's).</summary>
        internal ReadOnlySpan<object?> HeldItems => _items == null ? default : _items.AsSpan();

        /// <summary>
        /// The stored values and then the items, without making a store or a
        /// list the object has not got, and without allocating: the walks over
        /// a whole document (References) read every object's.
        /// </summary>
        internal HeldValueList HeldValues() => new(this);

        /// <summary>The objects among HeldValues, and those the lists of values among them hold, however deep (HeldObjects).</summary>
        internal HeldObjects HeldObjects() => new(this);

        /// <summary>What HeldValues gives: a foreach reads it through a struct enumerator, a query as any sequence.</summary>
        internal readonly struct HeldValueList : IEnumerable<object?>
        {
            private readonly StandInObject _holder;

            public HeldValueList(StandInObject holder) => _holder = holder;

            public Enumerator GetEnumerator() => new(_holder);

            IEnumerator<object?> IEnumerable<object?>.GetEnumerator() => GetEnumerator();

            IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

            public struct Enumerator : IEnumerator<object?>
            {
                private PropertyStore.Enumerator _stored;
                private readonly ItemList? _items;
                private int _item; // -1 while the stored values are read

                public Enumerator(StandInObject holder)
                {
                    _stored = holder.PropertyStore.GetEnumerator();
                    _items = holder._items;
                    _item = -1;
                    Current = null;
                }

                public object? Current { get; private set; }

                public bool MoveNext()
                {
                    if (_item < 0)
                    {
                        if (_stored.MoveNext())
                        {
                            Current = _stored.Current.Value;
                            return true;
                        }
                        _item = 0;
                    }
                    if (_items == null || _item >= _items.Count)
                        return false;
                    Current = _items[_item++];
                    return true;
                }

                readonly object? IEnumerator.Current => Current;

                void IEnumerator.Reset() => throw new NotSupportedException();

                public readonly void Dispose()
                {
                }
            }
        }

        /// <summary>The items as a collection: adding adopts, removing releases (see ItemCollection).</summary>
        internal ItemCollection Items => new(this);

        /// <summary>
        /// The object this one belongs to: the one that made it on a first
        /// read or took it into its store or items, null for an object on its
        /// own (made from Python, or removed from its collection). An object
        /// that leaves an owner tells Identifiers, which may have noted the
        /// topmost owner of what lies under it.
        /// </summary>
        internal StandInObject? Owner
        {
            get => _owner;
            set
            {
                if (ReferenceEquals(_owner, value))
                    return;
                UndoLog.Owner(this, _owner, value);
                if (_owner != null)
                    Owners.Changed();
                else if (value != null && (HeldUnder != null || HandleCount > 0))
                    HeldByPython.Adopted(this, value.Top);
                _owner = value;
            }
        }

        /// <summary>
        /// How an object without an owner came to have none: made on its own
        /// (from Python, or by a member before it places it), removed from its
        /// owner (Owners.Release), or a copy not taken yet (Make.Clone). What
        /// a presentation may take of it follows from that (SameDeck); once
        /// owned again it is on its own.
        /// </summary>
        internal Looseness Loose
        {
            get => _loose;
            set
            {
                if (_loose == value)
                    return;
                UndoLog.Loose(this, _loose);
                _loose = value;
            }
        }

        /// <summary>
        /// Runs when the stand-in makes the object as the library would (a
        /// child on its first read, Make.New), not when a document is read back
        /// or an object copied: a hand-written part overrides it to give a new
        /// object what the library's objects start with (a collection the API
        /// cannot add to seeds its items with Make.Seed).
        /// </summary>
        protected internal virtual void OnMade()
        {
        }

        /// <summary>
        /// Runs once on the object made as the value of a static field
        /// (StandInFactory.Static), with the name the API gives the field
        /// ("ppt_x"): a hand-written part overrides it where the library's
        /// predefined objects carry their names.
        /// </summary>
        protected internal virtual void OnStaticField(string name)
        {
        }

        /// <summary>
        /// All that a new object of this type, made for this one's owner,
        /// takes from that owner, for a type whose OnMade reads nothing else
        /// outside the new object and changes nothing outside it: new objects
        /// made for owners that give equal values hold the same (a save
        /// compares the kept children of such a type with one new object per
        /// value, RebuiltChildren). Null, as by default, for a new object that
        /// may depend on anything.
        /// </summary>
        protected internal virtual object? MadeFromOwner => null;

        /// <summary>
        /// Runs on the source of a copy (Make.Clone) once the copy holds the
        /// source's store and items: a hand-written part that keeps state
        /// outside the store gives the copy its own copy of that state here.
        /// </summary>
        protected internal virtual void CopyStateTo(StandInObject copy)
        {
        }

        /// <summary>
        /// The objects whose store or items may refer to this one without
        /// owning it, held weakly (see References): null while none does, a
        /// WeakReference for one, else a list of them.
        /// </summary>
        internal object? Referrers
        {
            get => _referrers;
            set => _referrers = value; // noted by References, which alone writes it
        }

        /// <summary>
        /// Whether the object is a document (a presentation): the objects made
        /// in it or taken into it get their identifiers there and then
        /// (Identifiers); elsewhere an identifier is given on its first read.
        /// </summary>
        protected internal virtual bool IsDocument => false;

        /// <summary>The counters of the identifiers a document gives (Identifiers), kept by the document itself; null for any other object.</summary>
        internal virtual IdentifierCounters? Counters => null;

        /// <summary>True once Dispose has run.</summary>
        internal bool IsDisposed { get; private set; }

        /// <summary>
        /// The text of the ObjectDisposedException with which the object
        /// refuses every member once it is disposed (a document does), and so
        /// does every object it still owns then (PartRefusal); null for an
        /// object that still answers then. Every entry point asks it of its
        /// receiver and of its object arguments (Handles.Receiver,
        /// Handles.Argument), so no member checks for itself.
        /// </summary>
        protected internal virtual string? DisposedRefusal => null;

        /// <summary>
        /// The text with which `part`, an object this one still owns once it
        /// is disposed (ClosedDecks), however deep, refuses every member then:
        /// its own refusal, unless the
        /// class says how its parts refuse (a document's say that it was
        /// closed, naming the part as a refusal does).
        /// </summary>
        protected internal virtual string PartRefusal(StandInObject part) => DisposedRefusal!;

        /// <summary>
        /// Whether a setting `holder`, an object under this one, holds
        /// directly goes with this one once it is disposed, as a part does
        /// (ClosedDecks): the settings this one holds itself (a document's
        /// properties), and those the class says (a document's slides' own: a
        /// master's theme, a slide's background).
        /// </summary>
        protected internal virtual bool KeepsItsOwnSettings(StandInObject holder) => ReferenceEquals(holder, this);

        /// <summary>
        /// Whether `setting`, an object under this one, is this one's content
        /// once this one is disposed: it goes with it as a part does, and the
        /// settings under it are cut loose as those under a part are (a
        /// document's shapes' text frames, with their paragraphs). None by
        /// default.
        /// </summary>
        protected internal virtual bool HoldsAsContent(StandInObject setting) => false;

        /// <summary>
        /// How many objects that refuse members once disposed (documents) the
        /// process has disposed; and, per object, that count when the object
        /// last found none of them over it. An object asks again only after
        /// another disposal, so that asking costs nothing in between.
        /// </summary>
        private static int s_refusingDisposals;

        private int _disposalsPassed;

        /// <summary>
        /// Throws the ObjectDisposedException of the disposed object up the
        /// owner chain of this one (this one included) that refuses members
        /// then: a disposed document refuses with its own text, and what it
        /// still owns (its slides, shapes, cells, collections, the settings it
        /// or a slide of it holds directly as its own) with theirs
        /// (PartRefusal); the settings that outlive it were cut loose when it
        /// was disposed (ClosedDecks), so nothing under it answers. Such an
        /// object is a document, which never takes an owner (Owners.Adopt): it
        /// is the object's topmost owner (Top), which costs no walk up the
        /// chain. A call under way on the deck when it was closed, which the
        /// close waits for, is answered until it ends
        /// (ClosedDecks.AnswersTheCallUnderWay).
        /// </summary>
        internal void ThrowIfDisposed()
        {
            if (_disposalsPassed != Volatile.Read(ref s_refusingDisposals))
                Recheck(answersTheCallUnderWay: true);
        }

        /// <summary>
        /// ThrowIfDisposed for an entry that asks in no call of its own: a
        /// list's length, which runs no code and writes nothing, so that no
        /// close can come while it is asked and nothing needs undoing. It is a
        /// new entry all the same: refused once the deck is closed, whatever
        /// call under way the close waits for.
        /// </summary>
        internal void ThrowIfClosedToANewEntry()
        {
            if (_disposalsPassed != Volatile.Read(ref s_refusingDisposals))
                Recheck(answersTheCallUnderWay: false);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private void Recheck(bool answersTheCallUnderWay)
        {
            int disposals = Volatile.Read(ref s_refusingDisposals);
            if (Top is { IsDisposed: true, DisposedRefusal: string text } top && !ClosedDecks.Outlives(this, top))
            {
                if (answersTheCallUnderWay && ClosedDecks.AnswersTheCallUnderWay(top))
                    return; // asked again by the calls after it
                throw new ObjectDisposedException(objectName: null, ReferenceEquals(top, this) ? text : top.PartRefusal(this));
            }
            _disposalsPassed = disposals;
        }

        /// <summary>
        /// The topmost owner of this object noted, and Owners.Changes then:
        /// valid while no object has left an owner since, which is when an
        /// object can come to lie under another topmost owner but by that one
        /// taking an owner itself.
        /// </summary>
        private StandInObject? _top;

        private int _topChanges;

        /// <summary>
        /// The object at the top of this one's owner chain (this one when it
        /// has no owner), found in a step or two: each object keeps the one
        /// it found (while no object leaves an owner, Owners.Changes), and a
        /// walk up stops at the first object that knows its own and notes the
        /// answer on every object it passed, so that after a change the
        /// objects of one long chain walk it once between them, not once each.
        /// </summary>
        internal StandInObject Top
        {
            get
            {
                int changes = Owners.Changes;
                return Volatile.Read(ref _topChanges) == changes && _top is { _owner: null } top ? top : FindTop(changes);
            }
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private StandInObject FindTop(int changes)
        {
            StandInObject top = this;
            for (StandInObject? above = Above(this, changes); above != null; above = Above(above, changes))
            {
                Visits.TopWalk();
                top = above;
            }
            for (StandInObject current = this; !ReferenceEquals(current, top);)
            {
                StandInObject above = Above(current, changes)!;
                current.NoteTop(top, changes);
                current = above;
            }
            top.NoteTop(top, changes); // a deck asked for its own top (each write to it) answers at once too
            return top;
        }

        /// <summary>Notes `top` as the object's topmost owner from `changes` on.</summary>
        private void NoteTop(StandInObject top, int changes)
        {
            _top = top;
            Volatile.Write(ref _topChanges, changes);
        }

        /// <summary>
        /// Forgets the topmost owner noted, for an object whose deck let go of
        /// what lies over it (ClosedDecks): the note would hold that deck.
        /// </summary>
        internal void ForgetTop() => _top = null;

        /// <summary>Whether the object went with its closed deck (DropContent): it refuses every member.</summary>
        internal bool WentWithItsDeck { get; private set; }

        /// <summary>
        /// Lets go of the store and the items, for an object of a closed deck
        /// (ClosedDecks): it refuses every member from now on, so nothing reads
        /// them, and an object of it that a setting still names (a link's
        /// target slide) holds no more than itself and its owner chain.
        /// </summary>
        internal void DropContent()
        {
            WentWithItsDeck = true;
            _properties.Clear();
            _properties = default;
            _items = null;
            _moves = 0;
        }

        /// <summary>The topmost owner `current` noted since the last change, when another; else its owner.</summary>
        private static StandInObject? Above(StandInObject current, int changes) =>
            Volatile.Read(ref current._topChanges) == changes && current._top is StandInObject top && !ReferenceEquals(top, current)
                ? top
                : current._owner;

        /// <summary>The stored value of a property, or the default of T when none was stored.</summary>
        internal T? GetProperty<T>(string name) =>
            PropertyStore.TryGetValue(name, out object? value) && value is T typed ? typed : default;

        /// <summary>
        /// Stores a property value as the default setter does: a byte or float
        /// array as a copy of its own, a stand-in object without an owner
        /// adopted, a setting another object owns as a copy (HandOver); the
        /// list the property held before is let go (Owners.LetGo). Gives the
        /// value replaced.
        /// </summary>
        internal void SetProperty(string name, object? value) => SetProperty(PropertyKey.For(name), value);

        /// <inheritdoc cref="SetProperty(string, object?)"/>
        internal object? SetProperty(PropertyKey key, object? value)
        {
            object? kept = StoredValues.Kept(value);
            object? replaced = PropertyStore.Exchange(key, StoredValues.MayHoldObjects(kept) ? Owners.Store(this, key, kept) : kept);
            Owners.LetGo(this, key, replaced);
            return replaced;
        }

        // ----- IDisposable -------------------------------------------------------

        /// <summary>
        /// Marks the object disposed. An object that refuses members from now
        /// on (a document) is counted among the disposals every object looks
        /// up its owner chain for, when it refuses members then, and its close
        /// decides the rest (ClosedDecks.Close). It holds no Python object to
        /// release, nor does anything in it: a Python stream or sequence is
        /// read in the call it is handed to and its proxy released as that
        /// call returns (CallArguments), a list or tuple value is read into a
        /// list of its own, and a callback is a managed one. Any other object
        /// releases the Python objects its store holds.
        /// </summary>
        public virtual void Dispose()
        {
            if (DisposedRefusal == null)
            {
                IsDisposed = true;
                ReleasePythonObjects();
                return;
            }
            if (IsDisposed)
                return;
            IsDisposed = true;
            Interlocked.Increment(ref s_refusingDisposals);
            ClosedDecks.Close(this);
        }

        /// <summary>Releases the Python objects the store holds (Dispose).</summary>
        private void ReleasePythonObjects()
        {
            if (_properties.Count == 0)
                return;
            foreach (KeyValuePair<string, object?> entry in PropertyStore.ToArray())
            {
                if (entry.Value is IPyObjectProxy and IDisposable proxy)
                {
                    proxy.Dispose();
                    PropertyStore.Remove(entry.Key);
                }
            }
        }

        // ----- IEnumerable and IEnumerator ---------------------------------------

        public IEnumerator GetEnumerator() => Enumerate<object?>();

        /// <summary>
        /// The items as they are now, one by one as T: every step, the last
        /// one too, refuses as the object does once its document is disposed
        /// (ThrowIfDisposed), however long before that the enumeration began.
        /// </summary>
        internal IEnumerator<T> Enumerate<T>() => Steps<T>(ItemList.ToArray());

        private IEnumerator<T> Steps<T>(object?[] items)
        {
            foreach (object? item in items)
            {
                ThrowIfDisposed();
                yield return (T)item!;
            }
            ThrowIfDisposed();
        }

        public object? Current =>
            _moves >= 1 && _moves <= ItemList.Count
                ? ItemList[_moves - 1]
                : throw new InvalidOperationException("the enumeration has not started or has ended");

        public bool MoveNext()
        {
            if (_moves <= ItemList.Count)
                _moves++;
            return _moves <= ItemList.Count;
        }

        public void Reset() => _moves = 0;

        // ----- ICollection -------------------------------------------------------

        public int Count => ItemList.Count;

        public bool IsSynchronized => false;

        public object SyncRoot => this;

        public void CopyTo(Array array, int index) => ItemList.CopyTo(array, index);

        // ----- IList -------------------------------------------------------------

        public bool IsFixedSize => false;

        public bool IsReadOnly => false;

        public object? this[int index]
        {
            get => ItemList[index];
            set => Items.Set(index, value);
        }

        public int Add(object? value)
        {
            Items.Add(value);
            return ItemList.Count - 1;
        }

        public void Clear() => Items.Clear();

        public bool Contains(object? value) => ItemList.Contains(value);

        public int IndexOf(object? value) => ItemList.IndexOf(value);

        public void Insert(int index, object? value) => Items.Insert(index, value);

        public void Remove(object? value) => Items.TryRemove(value);

        public void RemoveAt(int index) => Items.RemoveAt(index);
    }

    /// <summary>How an object without an owner came to have none (StandInObject.Loose).</summary>
    internal enum Looseness : byte
    {
        OnItsOwn,
        Removed,
        Copy,

        /// <summary>A value of the whole process (a static field's, a behaviour property named by its value): never owned, any deck names it (Owners.OfTheProcess).</summary>
        OfTheProcess,

        /// <summary>
        /// A setting that outlived its deck, cut loose when the deck was
        /// closed (ClosedDecks): it answers as an object on its own, every
        /// holder takes a copy of it (HandOver), as of a setting the closed
        /// deck's holder still owns, and what it takes is refused as a closed
        /// deck refuses (SameDeck).
        /// </summary>
        Outlived,
    }
}
