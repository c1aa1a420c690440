using System;
using System.Collections;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// A property name interned to a small number, once per name for the
    /// whole process. The generated entry points hold the keys of their
    /// properties, so that reading or writing a store on a call hashes no
    /// string; hand-written code keeps using names. A store keeps only the
    /// number (Named gives the key back).
    /// </summary>
    internal readonly struct PropertyKey : IEquatable<PropertyKey>
    {
        private static readonly ConcurrentDictionary<string, PropertyKey> s_keys = new(StringComparer.Ordinal);
        private static readonly object s_adding = new();
        private static string[] s_names = new string[256]; // by number; 0 is no name

        private PropertyKey(string name, int number)
        {
            Name = name;
            Number = number;
        }

        /// <summary>The managed property name ("FirstSlideNumber").</summary>
        public string Name { get; }

        /// <summary>The name's number, from 1 up.</summary>
        public int Number { get; }

        /// <summary>The key of a property name, made on its first use.</summary>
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

        /// <summary>The key of a number that Of gave out.</summary>
        public static PropertyKey Named(int number) => new(Volatile.Read(ref s_names)[number], number);

        public bool Equals(PropertyKey other) => Number == other.Number;

        public override bool Equals(object? obj) => obj is PropertyKey other && Equals(other);

        public override int GetHashCode() => Number;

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
    /// entry's place holding the next free place.
    /// </summary>
    internal struct PropertyStore : IReadOnlyDictionary<string, object?>
    {
        /// <summary>A key's number (from 1) and its value; a free place's key is -1 - (the next free place + 1).</summary>
        private struct Entry
        {
            public object? Value;
            public int Key;
        }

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
            readonly get => this[PropertyKey.Of(name)];
            set => this[PropertyKey.Of(name)] = value;
        }

        public object? this[PropertyKey key]
        {
            readonly get => Find(key.Number) is int at and >= 0 ? _entries![at].Value : throw Missing(key.Name);
            set => Put(key.Number, References.Note(_holder!, value), replace: true);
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
            TryGetValue(PropertyKey.Of(name), out value);

        public readonly bool TryGetValue(PropertyKey key, [MaybeNullWhen(false)] out object? value)
        {
            int at = Find(key.Number);
            value = at >= 0 ? _entries![at].Value : null;
            return at >= 0;
        }

        public readonly bool ContainsKey(string name) => Find(PropertyKey.Of(name).Number) >= 0;

        public readonly object? GetValueOrDefault(string name, object? fallback = null) =>
            TryGetValue(name, out object? value) ? value : fallback;

        public void Add(string name, object? value)
        {
            if (!TryAdd(name, value))
                throw new ArgumentException($"An item with the same key has already been added. Key: {name}");
        }

        public bool TryAdd(string name, object? value)
        {
            int number = PropertyKey.Of(name).Number;
            if (Find(number) >= 0)
                return false;
            Put(number, References.Note(_holder!, value), replace: false);
            return true;
        }

        public bool Remove(string name) => Remove(name, out _);

        public bool Remove(string name, [MaybeNullWhen(false)] out object? value)
        {
            int at = Find(PropertyKey.Of(name).Number);
            if (at < 0)
            {
                value = null;
                return false;
            }
            value = _entries![at].Value;
            _entries[at] = new Entry { Key = -1 - _freeNext };
            _freeNext = at + 1;
            _freeCount++;
            return true;
        }

        public void Clear()
        {
            if (_used == 0)
                return;
            Array.Clear(_entries!, 0, _used);
            _used = 0;
            _freeNext = 0;
            _freeCount = 0;
            _version++;
        }

        /// <summary>The place of key number `number`, -1 when it has none.</summary>
        private readonly int Find(int number)
        {
            Entry[]? entries = _entries;
            for (int at = 0; at < _used; at++)
            {
                if (entries![at].Key == number)
                    return at;
            }
            return -1;
        }

        private void Put(int number, object? value, bool replace)
        {
            value = SharedBoxes.Of(value);
            int at = replace ? Find(number) : -1;
            if (at >= 0)
            {
                _entries![at].Value = value;
                return;
            }
            if (_freeCount > 0)
            {
                at = _freeNext - 1;
                _freeNext = -1 - _entries![at].Key;
                _freeCount--;
            }
            else
            {
                if (_used == (_entries?.Length ?? 0))
                    Grow();
                at = _used++;
            }
            _entries![at] = new Entry { Key = number, Value = value };
            _version++;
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
