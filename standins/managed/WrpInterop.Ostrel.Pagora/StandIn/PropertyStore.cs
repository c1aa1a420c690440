using System;
using System.Collections;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;
using System.Linq;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// A property name interned to a small number, once per name for the
    /// whole process. The generated entry points hold the keys of their
    /// properties, so that reading or writing a store on a call hashes no
    /// string; hand-written code keeps using names.
    /// </summary>
    internal readonly struct PropertyKey : IEquatable<PropertyKey>
    {
        private static readonly ConcurrentDictionary<string, PropertyKey> s_keys = new(StringComparer.Ordinal);
        private static int s_count;

        private readonly int _number;

        private PropertyKey(string name, int number)
        {
            Name = name;
            _number = number;
        }

        /// <summary>The managed property name ("FirstSlideNumber").</summary>
        public string Name { get; }

        /// <summary>The key of a property name, made on its first use.</summary>
        public static PropertyKey Of(string name)
        {
            ArgumentNullException.ThrowIfNull(name, "key");
            return s_keys.TryGetValue(name, out PropertyKey key)
                ? key
                : s_keys.GetOrAdd(name, static n => new PropertyKey(n, System.Threading.Interlocked.Increment(ref s_count)));
        }

        public bool Equals(PropertyKey other) => _number == other._number;

        public override bool Equals(object? obj) => obj is PropertyKey other && Equals(other);

        public override int GetHashCode() => _number;

        /// <summary>The name, so that the store's own failures read as they did with names for keys.</summary>
        public override string ToString() => Name;
    }

    /// <summary>
    /// The stored property values of one stand-in object by managed property
    /// name: a dictionary of names with a dictionary's answers, failures and
    /// order (the order in which names came in, a removed name's place taken
    /// by the next one added), kept under PropertyKey so that the generated
    /// entry points reach it without hashing a name.
    /// </summary>
    internal sealed class PropertyStore : IReadOnlyDictionary<string, object?>
    {
        private readonly Dictionary<PropertyKey, object?> _values = new();
        private readonly StandInObject _holder;

        /// <summary>The store of `holder`, which every value stored here may refer to (References.Note).</summary>
        public PropertyStore(StandInObject holder)
        {
            _holder = holder;
        }

        public int Count => _values.Count;

        public object? this[string name]
        {
            get => _values[PropertyKey.Of(name)];
            set => _values[PropertyKey.Of(name)] = References.Note(_holder, value);
        }

        public object? this[PropertyKey key]
        {
            get => _values[key];
            set => _values[key] = References.Note(_holder, value);
        }

        public IEnumerable<string> Keys => _values.Keys.Select(key => key.Name);

        public IEnumerable<object?> Values => _values.Values;

        public bool TryGetValue(string name, [MaybeNullWhen(false)] out object? value) =>
            _values.TryGetValue(PropertyKey.Of(name), out value);

        public bool TryGetValue(PropertyKey key, [MaybeNullWhen(false)] out object? value) =>
            _values.TryGetValue(key, out value);

        public bool ContainsKey(string name) => _values.ContainsKey(PropertyKey.Of(name));

        public object? GetValueOrDefault(string name, object? fallback = null) =>
            _values.TryGetValue(PropertyKey.Of(name), out object? value) ? value : fallback;

        public void Add(string name, object? value) => _values.Add(PropertyKey.Of(name), References.Note(_holder, value));

        public bool TryAdd(string name, object? value)
        {
            if (!_values.TryAdd(PropertyKey.Of(name), value))
                return false;
            References.Note(_holder, value);
            return true;
        }

        public bool Remove(string name) => _values.Remove(PropertyKey.Of(name));

        public bool Remove(string name, [MaybeNullWhen(false)] out object? value) =>
            _values.Remove(PropertyKey.Of(name), out value);

        public void Clear() => _values.Clear();

        public Enumerator GetEnumerator() => new(_values.GetEnumerator());

        IEnumerator<KeyValuePair<string, object?>> IEnumerable<KeyValuePair<string, object?>>.GetEnumerator() =>
            GetEnumerator();

        IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        /// <summary>The entries as name and value, in the store's order.</summary>
        public struct Enumerator : IEnumerator<KeyValuePair<string, object?>>
        {
            private Dictionary<PropertyKey, object?>.Enumerator _inner;

            internal Enumerator(Dictionary<PropertyKey, object?>.Enumerator inner) => _inner = inner;

            public KeyValuePair<string, object?> Current => new(_inner.Current.Key.Name, _inner.Current.Value);

            object IEnumerator.Current => Current;

            public bool MoveNext() => _inner.MoveNext();

            void IEnumerator.Reset() => ((IEnumerator)_inner).Reset();

            public void Dispose() => _inner.Dispose();
        }
    }
}
