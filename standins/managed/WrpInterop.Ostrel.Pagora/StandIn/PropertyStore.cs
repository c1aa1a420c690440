using System;
using System.Collections;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;
using System.Runtime.CompilerServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// A property name, and its number when it has one. The names of the
    /// API's properties, and those an entry point or the code asks a key of
    /// (Of), are numbered once for the whole process: the generated entry
    /// points hold the keys of their properties, so that reading or writing a
    /// store on a call hashes no string. Any other name given as text (For:
    /// one a document holds, or one the code makes up, "LinkedObject7") keeps
    /// no number, and no table of the process keeps it: a store holds it as
    /// text beside its value, so that a document's names go with the
    /// document.
    /// </summary>
    internal readonly struct PropertyKey : IEquatable<PropertyKey>
    {
        private static readonly ConcurrentDictionary<string, PropertyKey> s_keys = new(StringComparer.Ordinal);
        private static readonly object s_adding = new();
        private static string[] s_names = new string[256]; // by number; 0 is no name

        /// <summary>The names of the API's properties (those some entry point reads or sets), numbered as they are first given.</summary>
        private static readonly Lazy<HashSet<string>> s_apiNames = new(static () =>
        {
            var names = new HashSet<string>(ApiProperties.Read(), StringComparer.Ordinal);
            names.UnionWith(ApiProperties.Set());
            return names;
        });

        private PropertyKey(string name, int number)
        {
            Name = name;
            Number = number;
        }

        /// <summary>The managed property name ("FirstSlideNumber").</summary>
        public string Name { get; }

        /// <summary>The name's number, from 1 up; 0 for a name that has none.</summary>
        public int Number { get; }

        /// <summary>Whether the name has a number.</summary>
        public bool IsNumbered => Number > 0;

        /// <summary>The key of a property name, numbered on its first use: for a name of the code (an entry point's property), never one read from outside.</summary>
        public static PropertyKey Of(string name)
        {
            ArgumentNullException.ThrowIfNull(name, "key");
            if (s_keys.TryGetValue(name, out PropertyKey key))
                return key;
            lock (s_adding)
            {
                if (s_keys.TryGetValue(name, out key))
                    return key;
                int number = s_keys.Count + 1;
                string[] names = s_names;
                if (number == names.Length)
                {
                    Array.Resize(ref names, names.Length * 2);
                    Volatile.Write(ref s_names, names);
                }
                names[number] = name;
                key = new PropertyKey(name, number);
                s_keys[name] = key; // published after its name, so Named finds every number a key gave out
                return key;
            }
        }

        /// <summary>The key of a name given as text: numbered when it has a number or names a property of the API, else a key of the name alone.</summary>
        public static PropertyKey For(string name)
        {
            ArgumentNullException.ThrowIfNull(name, "key");
            if (s_keys.TryGetValue(name, out PropertyKey key))
                return key;
            return s_apiNames.Value.Contains(name) ? Of(name) : new PropertyKey(name, 0);
        }

        /// <summary>How many names the process numbers.</summary>
        public static int NumberedCount => s_keys.Count;

        /// <summary>The key of a number that Of gave out.</summary>
        public static PropertyKey Named(int number) => new(Volatile.Read(ref s_names)[number], number);

        public bool Equals(PropertyKey other) =>
            Number == other.Number && (Number > 0 || string.Equals(Name, other.Name, StringComparison.Ordinal));

        public override bool Equals(object? obj) => obj is PropertyKey other && Equals(other);

        public override int GetHashCode() => Number > 0 ? Number : StringComparer.Ordinal.GetHashCode(Name);

        /// <summary>The name, so that the store's own failures read as they did with names for keys.</summary>
        public override string ToString() => Name;
    }

    /// <summary>
    /// The stored property values of one stand-in object by managed property
    /// name: a dictionary of names with a dictionary's answers, failures and
    /// order (the order in which names came in, a removed name's place taken
    /// by the next one added, the last removed first), kept under
    /// PropertyKey so that the generated entry points reach it without
    /// hashing a name.
    ///
    /// An object holds a few values and a document many objects, so the store
    /// is a field of the object (StandInObject.PropertyStore gives it by
    /// reference), its entries one small array searched in order, a removed
    /// entry's place holding the next free place. A name without a number
    /// (PropertyKey.For) is kept as text with its value (Named), found by
    /// its text, also by a key that numbered it since. A store of many
    /// entries (a document may give an object thousands) keeps the places
    /// of its names in an index beside it (PlaceIndex), so that finding one
    /// costs the same however many there are.
    /// </summary>
    internal struct PropertyStore : IReadOnlyDictionary<string, object?>
    {
        /// <summary>
        /// A key's number (from 1) and its value; a name without a number has
        /// key 0 and a Named for its value; a free place's key is -1 - (the
        /// next free place + 1).
        /// </summary>
        private struct Entry
        {
            public object? Value;
            public int Key;
        }

        /// <summary>The value of a name without a number, with the name.</summary>
        private sealed class Named(string name, object? value)
        {
            public string Name { get; } = name;
            public object? Value { get; set; } = value;
        }

        /// <summary>The places of a large store's names, by name; kept for the holder while the store has more entries than a search in order suits.</summary>
        private sealed class PlaceIndex : Dictionary<string, int>
        {
            public PlaceIndex(int capacity) : base(capacity, StringComparer.Ordinal)
            {
            }
        }

        private const int SearchedInOrder = 24; // the places a store searches in order before it keeps an index
        private static readonly ConditionalWeakTable<StandInObject, PlaceIndex> s_indexes = new();

        private StandInObject? _holder;
        private Entry[]? _entries;
        private int _used; // places taken so far, free ones included
        private int _freeNext; // the free place the next entry takes, + 1; 0: none
        private int _freeCount;
        private int _version; // changes as entries come and go, as a dictionary's enumeration checks

        /// <summary>Makes `holder` the object whose store this is, which every value stored may refer to (References.Note).</summary>
        internal void Attach(StandInObject holder) => _holder ??= holder;

        public readonly int Count => _used - _freeCount;

        public object? this[string name]
        {
            readonly get => this[PropertyKey.For(name)];
            set => this[PropertyKey.For(name)] = value;
        }

        public object? this[PropertyKey key]
        {
            readonly get => Find(key) is int at and >= 0 ? ValueAt(at) : throw Missing(key.Name);
            set => Put(key, Noted(value), replace: true);
        }

        public readonly IEnumerable<string> Keys
        {
            get
            {
                foreach (KeyValuePair<string, object?> entry in this)
                    yield return entry.Key;
            }
        }

        public readonly IEnumerable<object?> Values
        {
            get
            {
                foreach (KeyValuePair<string, object?> entry in this)
                    yield return entry.Value;
            }
        }

        public readonly bool TryGetValue(string name, [MaybeNullWhen(false)] out object? value) =>
            TryGetValue(PropertyKey.For(name), out value);

        public readonly bool TryGetValue(PropertyKey key, [MaybeNullWhen(false)] out object? value)
        {
            int at = Find(key);
            value = at >= 0 ? ValueAt(at) : null;
            return at >= 0;
        }

        public readonly bool ContainsKey(string name) => Find(PropertyKey.For(name)) >= 0;

        public readonly bool ContainsKey(PropertyKey key) => Find(key) >= 0;

        public readonly object? GetValueOrDefault(string name, object? fallback = null) =>
            TryGetValue(name, out object? value) ? value : fallback;

        public void Add(string name, object? value)
        {
            if (!TryAdd(name, value))
                throw new ArgumentException($"An item with the same key has already been added. Key: {name}");
        }

        public bool TryAdd(string name, object? value)
        {
            PropertyKey key = PropertyKey.For(name);
            if (Find(key) >= 0)
                return false;
            Put(key, Noted(value), replace: false);
            return true;
        }

        /// <summary>Stores `value` under `key` as the indexer does, and gives the value it replaced (null when there was none).</summary>
        internal object? Exchange(PropertyKey key, object? value) => Put(key, Noted(value), replace: true);

        /// <summary>Adds `value` under `key`, which the caller has just found the store lacks: no search for its place again.</summary>
        internal void AddLacking(PropertyKey key, object? value) => Put(key, Noted(value), replace: false);

        /// <summary>`value`, noted as a reference of the holder when it is or holds an object owned elsewhere (References.Note).</summary>
        private readonly object? Noted(object? value) => StoredValues.MayHoldObjects(value) ? References.Note(_holder!, value) : value;

        public bool Remove(string name) => Remove(name, out _);

        public bool Remove(string name, [MaybeNullWhen(false)] out object? value)
        {
            int at = Find(PropertyKey.For(name));
            if (at < 0)
            {
                value = null;
                return false;
            }
            value = ValueAt(at);
            Noter?.Store(_holder!, new RemovedEntry(_entries![at]), Noted(Change.Removed, at));
            Index()?.Remove(NameAt(at));
            _entries![at] = new Entry { Key = -1 - _freeNext };
            _freeNext = at + 1;
            _freeCount++;
            return true;
        }

        public void Clear()
        {
            if (_used == 0)
                return;
            Noter?.Store(_holder!, new ClearedStore(_entries![.._used], _used, _freeNext, _freeCount), Noted(Change.Cleared, 0));
            Array.Clear(_entries!, 0, _used);
            _used = 0;
            _freeNext = 0;
            _freeCount = 0;
            _version++;
            if (_holder != null)
                s_indexes.Remove(_holder);
        }

        /// <summary>The value at place `at`.</summary>
        private readonly object? ValueAt(int at) =>
            _entries![at] is { Key: 0, Value: Named named } ? named.Value : _entries[at].Value;

        /// <summary>The name at place `at`, which an entry takes.</summary>
        private readonly string NameAt(int at) =>
            _entries![at] is { Key: 0, Value: Named named } ? named.Name : PropertyKey.Named(_entries[at].Key).Name;

        /// <summary>The index of the places, when the store keeps one.</summary>
        private readonly PlaceIndex? Index() =>
            _used > SearchedInOrder && _holder != null && s_indexes.TryGetValue(_holder, out PlaceIndex? index) ? index : null;

        /// <summary>The place of `key`, -1 when it has none: by its number, else by its name among the names kept as text.</summary>
        private readonly int Find(PropertyKey key)
        {
            if (_used > SearchedInOrder)
                return Index()!.TryGetValue(key.Name, out int place) ? place : -1;
            Entry[]? entries = _entries;
            int number = key.Number;
            bool named = false;
            for (int at = 0; at < _used; at++)
            {
                int each = entries![at].Key;
                if (each == number)
                {
                    if (number > 0)
                        return at;
                    if (((Named)entries[at].Value!).Name == key.Name)
                        return at;
                }
                named |= each == 0;
            }
            if (named && number > 0)
            {
                for (int at = 0; at < _used; at++)
                {
                    if (entries![at] is { Key: 0, Value: Named text } && text.Name == key.Name)
                        return at;
                }
            }
            return -1;
        }

        /// <summary>Stores `value` under `key`, in its place when `replace` and the store has one; gives the value replaced (null for none).</summary>
        private object? Put(PropertyKey key, object? value, bool replace)
        {
            value = SharedBoxes.Of(value);
            int at = replace ? Find(key) : -1;
            if (at >= 0)
            {
                object? replaced = ValueAt(at);
                Noter?.Store(_holder!, replaced, Noted(Change.Replaced, at));
                if (key.IsNumbered)
                    _entries![at] = new Entry { Key = key.Number, Value = value };
                else
                    ((Named)_entries![at].Value!).Value = value;
                return replaced;
            }
            UndoLog? noter = Noter;
            if (_freeCount > 0)
            {
                at = _freeNext - 1;
                _freeNext = -1 - _entries![at].Key;
                _freeCount--;
                noter?.Store(_holder!, null, Noted(Change.TookFreePlace, at));
            }
            else
            {
                if (_used == (_entries?.Length ?? 0))
                    Grow();
                at = _used++;
                noter?.Store(_holder!, null, Noted(Change.Appended, at));
            }
            _entries![at] = key.IsNumbered ? new Entry { Key = key.Number, Value = value } : new Entry { Value = new Named(key.Name, value) };
            _version++;
            if (_used <= SearchedInOrder)
                return null;
            if (Index() is PlaceIndex index)
                index[key.Name] = at;
            else
                MakeIndex();
            return null;
        }

        /// <summary>The log that notes the store's writes for an undo (UndoLog.Noter): in an entry call, of an object made before it; else null.</summary>
        private readonly UndoLog? Noter => _holder != null ? UndoLog.Noter(_holder) : null;

        /// <summary>What a noted write did, with the place it did it at.</summary>
        private enum Change
        {
            Replaced, // the value noted replaced at the place
            TookFreePlace, // an entry put at a free place
            Appended, // an entry put at a new place after the others
            Removed, // the entry noted taken from the place
            Cleared, // every entry noted taken
        }

        private static int Noted(Change change, int at) => at * 8 + (int)change;

        /// <summary>An entry removed from its place, as it was.</summary>
        private sealed class RemovedEntry(Entry entry)
        {
            public Entry Entry { get; } = entry;
        }

        /// <summary>The entries of a store and its free places, as they were before it was cleared.</summary>
        private sealed class ClearedStore(Entry[] entries, int used, int freeNext, int freeCount)
        {
            public Entry[] Entries { get; } = entries;
            public int Used { get; } = used;
            public int FreeNext { get; } = freeNext;
            public int FreeCount { get; } = freeCount;
        }

        /// <summary>
        /// Undoes one write noted (UndoLog), the store being as the write left
        /// it but for entries other calls have added since, which only
        /// upkeep adds to a deck a call holds busy (UndoLog.Upkeep): the entries and
        /// the free places come back to where they were, so the store's order,
        /// and what a save writes of it, are as before; an entry added since
        /// keeps its value and its place, and one that took the name of an
        /// entry the call removed gives it back that entry.
        /// </summary>
        internal void Undo(object? before, int noted)
        {
            int at = noted / 8;
            switch ((Change)(noted % 8))
            {
                case Change.Replaced:
                    if (_entries![at].Key > 0)
                        _entries[at].Value = before;
                    else
                        ((Named)_entries[at].Value!).Value = before;
                    break;
                case Change.TookFreePlace:
                    Free(at);
                    break;
                case Change.Appended:
                    if (at < _used - 1)
                    {
                        Free(at); // an entry added since stays where it is
                        break;
                    }
                    Index()?.Remove(NameAt(at));
                    _entries![at] = default;
                    _used--;
                    if (_used <= SearchedInOrder && _holder != null)
                        s_indexes.Remove(_holder);
                    break;
                case Change.Removed:
                    Entry removed = ((RemovedEntry)before!).Entry;
                    if (_entries![at].Key < 0)
                    {
                        Unfree(at);
                        _entries[at] = removed;
                        if (Index() is PlaceIndex index)
                            index[NameAt(at)] = at;
                    }
                    else
                    {
                        Place(removed); // the place was taken since
                    }
                    break;
                case Change.Cleared:
                    var cleared = (ClearedStore)before!;
                    Entry[]? added = _used - _freeCount > 0 ? _entries![.._used] : null;
                    if ((_entries?.Length ?? 0) < cleared.Used)
                        Array.Resize(ref _entries, cleared.Used);
                    Array.Clear(_entries!, 0, _entries!.Length);
                    Array.Copy(cleared.Entries, _entries!, cleared.Used);
                    _used = cleared.Used;
                    _freeNext = cleared.FreeNext;
                    _freeCount = cleared.FreeCount;
                    if (_holder != null)
                        s_indexes.Remove(_holder);
                    if (_used > SearchedInOrder)
                        MakeIndex();
                    foreach (Entry entry in added ?? [])
                    {
                        if (entry.Key >= 0)
                            Place(entry);
                    }
                    break;
            }
            _version++;
        }

        /// <summary>Makes place `at` free, the next free place an entry takes.</summary>
        private void Free(int at)
        {
            Index()?.Remove(NameAt(at));
            _entries![at] = new Entry { Key = -1 - _freeNext };
            _freeNext = at + 1;
            _freeCount++;
        }

        /// <summary>Takes the free place `at` out of the chain of free places, wherever in it it is.</summary>
        private void Unfree(int at)
        {
            int after = -1 - _entries![at].Key;
            if (_freeNext == at + 1)
            {
                _freeNext = after;
            }
            else
            {
                int each = _freeNext - 1;
                while (-1 - _entries[each].Key != at + 1)
                    each = -1 - _entries[each].Key - 1;
                _entries[each].Key = -1 - after;
            }
            _freeCount--;
        }

        /// <summary>
        /// Puts back an entry an undo gives back where its place was taken
        /// since: over the entry of its name when one was added since, else at
        /// the next free place or after the others.
        /// </summary>
        private void Place(Entry entry)
        {
            PropertyKey key = entry is { Key: 0, Value: Named named } ? PropertyKey.For(named.Name) : PropertyKey.Named(entry.Key);
            int at = Find(key);
            if (at < 0)
            {
                if (_freeCount > 0)
                {
                    at = _freeNext - 1;
                    Unfree(at);
                }
                else
                {
                    if (_used == (_entries?.Length ?? 0))
                        Grow();
                    at = _used++;
                }
            }
            _entries![at] = entry;
            if (_used <= SearchedInOrder)
                return;
            if (Index() is PlaceIndex index)
                index[NameAt(at)] = at;
            else
                MakeIndex();
        }

        /// <summary>Makes the index of the places from the entries, as the store first outgrows a search in order.</summary>
        private readonly void MakeIndex()
        {
            var index = new PlaceIndex(_used * 2);
            for (int at = 0; at < _used; at++)
            {
                if (_entries![at].Key >= 0)
                    index[NameAt(at)] = at;
            }
            s_indexes.AddOrUpdate(_holder!, index);
        }

        /// <summary>Room for `count` entries in all, made at once: for a reader that expects that many; false when there was room.</summary>
        internal bool Reserve(int count)
        {
            if (count <= (_entries?.Length ?? 0))
                return false;
            Array.Resize(ref _entries, count);
            return true;
        }

        /// <summary>Gives back the room no entry takes, after Reserve expected more.</summary>
        internal void TrimExcess()
        {
            if (_entries == null || _freeCount > 0 || _used == _entries.Length)
                return;
            if (_used == 0)
                _entries = null;
            else
                Array.Resize(ref _entries, _used);
        }

        /// <summary>Room for more entries: one or two at a time while few, then half again, so a store read back wastes little.</summary>
        private void Grow()
        {
            int size = _entries?.Length ?? 0;
            Array.Resize(ref _entries, size == 0 ? 1 : size < 8 ? size + 2 : size + size / 2);
        }

        private static KeyNotFoundException Missing(string name) =>
            new($"The given key '{name}' was not present in the dictionary.");

        /// <summary>The entries, read from the holder's store as it is at each step (a copy of this view enumerates the store itself).</summary>
        public readonly Enumerator GetEnumerator() => new(_holder);

        readonly IEnumerator<KeyValuePair<string, object?>> IEnumerable<KeyValuePair<string, object?>>.GetEnumerator() =>
            GetEnumerator();

        readonly IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        /// <summary>The entries as name and value, in the store's order.</summary>
        public struct Enumerator : IEnumerator<KeyValuePair<string, object?>>
        {
            private readonly StandInObject? _holder;
            private readonly int _version;
            private int _at;

            internal Enumerator(StandInObject? holder)
            {
                _holder = holder;
                _version = holder == null ? 0 : holder.PropertyStore._version;
                _at = -1;
                Current = default;
            }

            public KeyValuePair<string, object?> Current { get; private set; }

            readonly object IEnumerator.Current => Current;

            public bool MoveNext()
            {
                if (_holder == null)
                    return false;
                ref PropertyStore store = ref _holder.PropertyStore;
                if (_version != store._version)
                    throw new InvalidOperationException("Collection was modified; enumeration operation may not execute.");
                while (++_at < store._used)
                {
                    Entry entry = store._entries![_at];
                    if (entry.Key > 0)
                    {
                        Current = new(PropertyKey.Named(entry.Key).Name, entry.Value);
                        return true;
                    }
                    if (entry is { Key: 0, Value: Named named })
                    {
                        Current = new(named.Name, named.Value);
                        return true;
                    }
                }
                _at = store._used;
                Current = default;
                return false;
            }

            void IEnumerator.Reset()
            {
                if (_holder != null && _version != _holder.PropertyStore._version)
                    throw new InvalidOperationException("Collection was modified; enumeration operation may not execute.");
                _at = -1;
                Current = default;
            }

            public readonly void Dispose()
            {
            }
        }
    }
}
