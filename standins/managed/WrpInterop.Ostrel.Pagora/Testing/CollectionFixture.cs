using System;
using System.Collections;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using System.Globalization;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points that hand managed collections and lists to the suites of
    /// the collection, list and collection-base adapters, and read their
    /// contents back without going through the adapters.
    /// </summary>
    public static unsafe class CollectionFixture
    {
        private const string Name = nameof(CollectionFixture);

        /// <summary>
        /// A new collection of the given kind holding the items (Object-typed
        /// variant arguments): "list" a List&lt;object&gt;, "readonly" a read-only
        /// IList, "fixed" a fixed-size IList, "array" an object[] and "ints" an
        /// int[] (arrays: fixed-size lists), "queue" an ICollection that is no
        /// IList, "colbase" a CollectionBase, "rocolbase" a ReadOnlyCollectionBase,
        /// "overcounted" and "undercounted" collections whose Count is one more
        /// or one less than what they enumerate, "enumerable" an IEnumerable that
        /// is no ICollection.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewCollection(byte* kindUtf8, VariantArg* items, int count) =>
            FixtureItems.NewCollection(Name, kindUtf8, items, count, Make);

        /// <summary>A second handle to the object behind a handle.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewHandleTo(IntPtr handle) => FixtureItems.NewHandleTo(Name, handle);

        /// <summary>The number of items the collection enumerates; -1 with the Python error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EnumeratedCount(IntPtr handle)
        {
            Journal.Write(Name, nameof(EnumeratedCount), JournalArg.Handle("handle", handle));
            return Reported.Call(handle, static handle => Enumerated(handle).Length, -1);
        }

        /// <summary>The Python value of the enumerated item at a position: a new reference, or IntPtr.Zero with the error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr EnumeratedItem(IntPtr handle, int position)
        {
            Journal.Write(Name, nameof(EnumeratedItem), JournalArg.Handle("handle", handle), JournalArg.Int("position", position));
            return Reported.Call((handle, position), static at => PyValues.WriteValue(Enumerated(at.handle)[at.position]), IntPtr.Zero);
        }

        private static object?[] Enumerated(IntPtr handle) => ((IEnumerable)Handles.Require(handle)).Cast<object?>().ToArray();

        private static object Make(string kind, List<object?> values)
        {
            switch (kind)
            {
                case "list":
                    return values;
                case "readonly":
                    return new ReadOnlyCollection<object?>(values);
                case "fixed":
                    return ArrayList.FixedSize((IList)values);
                case "array":
                    return values.ToArray();
                case "ints":
                    return values.Select(value => Convert.ToInt32(value, CultureInfo.InvariantCulture)).ToArray();
                case "queue":
                    return new Queue<object?>(values);
                case "colbase":
                    return new SampleCollection(values);
                case "rocolbase":
                    return new SampleReadOnlyCollection(values);
                case "overcounted":
                    return new MiscountedCollection(values, +1);
                case "undercounted":
                    return new MiscountedCollection(values, -1);
                case "enumerable":
                    return new PlainEnumerable(values);
                default:
                    throw new ArgumentException($"unknown collection kind '{kind}'");
            }
        }
    }

    /// <summary>A modifiable CollectionBase of any items, None included.</summary>
    public sealed class SampleCollection : CollectionBase
    {
        public SampleCollection(IEnumerable<object?> items)
        {
            foreach (object? item in items)
                List.Add(item);
        }

        protected override void OnValidate(object value)
        {
        }
    }

    /// <summary>A ReadOnlyCollectionBase of any items.</summary>
    public sealed class SampleReadOnlyCollection : ReadOnlyCollectionBase
    {
        public SampleReadOnlyCollection(IEnumerable<object?> items)
        {
            foreach (object? item in items)
                InnerList.Add(item);
        }
    }

    /// <summary>An ICollection whose Count differs from what it enumerates by `error`.</summary>
    public sealed class MiscountedCollection : ICollection
    {
        private readonly List<object?> _items;
        private readonly int _error;

        public MiscountedCollection(List<object?> items, int error)
        {
            _items = items;
            _error = error;
        }

        public int Count => Math.Max(0, _items.Count + _error);
        public bool IsSynchronized => false;
        public object SyncRoot => _items;

        public void CopyTo(Array array, int index) => ((ICollection)_items).CopyTo(array, index);

        public IEnumerator GetEnumerator() => _items.GetEnumerator();
    }

    /// <summary>An IEnumerable that is no ICollection.</summary>
    public sealed class PlainEnumerable : IEnumerable
    {
        private readonly List<object?> _items;

        public PlainEnumerable(List<object?> items) => _items = items;

        public IEnumerator GetEnumerator() => _items.GetEnumerator();
    }
}
