using System;
using System.Collections;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The managed object behind a handle seen as the generic interface an
    /// adapter works on. The library's generic collections (List&lt;T&gt;, T[],
    /// ...) are taken as they are; a stand-in collection of the library, which
    /// implements the untyped interfaces only, is seen through a typed view
    /// whose elements are cast to T.
    /// </summary>
    internal static class GenericViews
    {
        /// <summary>
        /// Whether an object stands for a generic collection of T of the given
        /// untyped kind: one of the generic type itself, or a stand-in
        /// collection of the untyped kind whose elements are T's (HoldsOnly).
        /// </summary>
        public static bool Accepts(object? target, Type generic, Type untyped, Type element)
        {
            if (target == null)
                return false;
            if (generic.IsInstanceOfType(target))
                return true;
            return target is StandInObject collection && untyped.IsInstanceOfType(target) && HoldsOnly(collection, element);
        }

        /// <summary>
        /// Whether the elements of a stand-in collection are of `element`: the
        /// element type of the API's collection (the IEnumerable&lt;E&gt; its
        /// class lists) when it has one, else every item it holds.
        /// </summary>
        private static bool HoldsOnly(StandInObject collection, Type element)
        {
            Type[] declared = s_declaredElements.GetOrAdd(collection.GetType(), static type => type.GetInterfaces()
                .Where(i => i.IsGenericType && i.GetGenericTypeDefinition() == typeof(IEnumerable<>))
                .Select(i => i.GetGenericArguments()[0]).ToArray());
            if (declared.Length > 0)
                return declared.Any(element.IsAssignableFrom);
            foreach (object? item in collection.ItemList)
            {
                if (item != null && !element.IsInstanceOfType(item))
                    return false;
            }
            return true;
        }

        /// <summary>The element types each collection class declares through IEnumerable&lt;E&gt;.</summary>
        private static readonly ConcurrentDictionary<Type, Type[]> s_declaredElements = new();

        public static ICollection<T> Collection<T>(object target) => View<T, ICollection<T>>(target, typeof(ICollection<T>));

        public static IList<T> List<T>(object target) => View<T, IList<T>>(target, typeof(IList<T>));

        /// <summary>A read-only list: the same view, whose writes the collection itself refuses.</summary>
        public static IList<T> ReadOnlyList<T>(object target) => View<T, IList<T>>(target, typeof(IReadOnlyList<T>), readOnly: true);

        public static T[] Array<T>(object target) => target as T[] ?? throw InvalidCasts.Of(target, typeof(T[]));

        /// <summary>
        /// `target`, the object behind an entry's handle, as TView: itself when it is one, else a
        /// typed view of a read-only list (where `readOnly` asks for one) or of
        /// an untyped list; InvalidCastException naming `wanted` otherwise.
        /// </summary>
        private static TView View<T, TView>(object target, Type wanted, bool readOnly = false)
            where TView : class, ICollection<T>
        {
            if (target is TView typed)
                return typed;
            IndexedList<T> view = target switch
            {
                IReadOnlyList<T> items when readOnly => new ReadOnlyTypedList<T>(items),
                IList untyped => new TypedList<T>(untyped),
                _ => throw InvalidCasts.Of(target, wanted),
            };
            return (TView)(object)view;
        }

        /// <summary>An element read from an untyped collection, as T.</summary>
        public static T As<T>(object? value)
        {
            if (value is T typed)
                return typed;
            if (value == null && default(T) == null)
                return default!;
            throw InvalidCasts.Of(value, typeof(T));
        }

        /// <summary>The elements of another managed collection, when the object is one; read first, so it may be the target itself.</summary>
        public static bool TrySnapshot<T>(object? source, out T[] items)
        {
            items = System.Array.Empty<T>();
            if (source is not IEnumerable enumerable || source is string)
                return false;
            var read = new List<T>();
            foreach (object? item in enumerable)
                read.Add(As<T>(item));
            items = read.ToArray();
            return true;
        }

        /// <summary>A list as IList&lt;T&gt; answered by index: the searches and copies both views share.</summary>
        private abstract class IndexedList<T> : IList<T>
        {
            public abstract int Count { get; }

            public abstract bool IsReadOnly { get; }

            public abstract T this[int index] { get; set; }

            public abstract void Add(T item);

            public abstract void Clear();

            public abstract void Insert(int index, T item);

            public abstract bool Remove(T item);

            public abstract void RemoveAt(int index);

            public abstract IEnumerator<T> GetEnumerator();

            public bool Contains(T item) => IndexOf(item) >= 0;

            public void CopyTo(T[] array, int arrayIndex)
            {
                for (int i = 0; i < Count; i++)
                    array[arrayIndex + i] = this[i];
            }

            public int IndexOf(T item)
            {
                for (int i = 0; i < Count; i++)
                {
                    if (EqualityComparer<T>.Default.Equals(this[i], item))
                        return i;
                }
                return -1;
            }

            IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();
        }

        /// <summary>An untyped list as IList&lt;T&gt;.</summary>
        private sealed class TypedList<T> : IndexedList<T>
        {
            private readonly IList _items;

            public TypedList(IList items) => _items = items;

            public override int Count => _items.Count;

            public override bool IsReadOnly => _items.IsReadOnly;

            public override T this[int index]
            {
                get => As<T>(_items[index]);
                set => _items[index] = value;
            }

            public override void Add(T item) => _items.Add(item);

            public override void Clear() => _items.Clear();

            public override void Insert(int index, T item) => _items.Insert(index, item);

            public override bool Remove(T item)
            {
                int index = IndexOf(item);
                if (index < 0)
                    return false;
                _items.RemoveAt(index);
                return true;
            }

            public override void RemoveAt(int index) => _items.RemoveAt(index);

            public override IEnumerator<T> GetEnumerator()
            {
                foreach (object? item in _items)
                    yield return As<T>(item);
            }
        }

        /// <summary>A read-only list as IList&lt;T&gt; whose writes are refused.</summary>
        private sealed class ReadOnlyTypedList<T> : IndexedList<T>
        {
            private readonly IReadOnlyList<T> _items;

            public ReadOnlyTypedList(IReadOnlyList<T> items) => _items = items;

            public override int Count => _items.Count;

            public override bool IsReadOnly => true;

            public override T this[int index]
            {
                get => _items[index];
                set => throw ReadOnly();
            }

            public override void Add(T item) => throw ReadOnly();

            public override void Clear() => throw ReadOnly();

            public override void Insert(int index, T item) => throw ReadOnly();

            public override bool Remove(T item) => throw ReadOnly();

            public override void RemoveAt(int index) => throw ReadOnly();

            public override IEnumerator<T> GetEnumerator() => _items.GetEnumerator();

            private static NotSupportedException ReadOnly() => new("Collection is read-only.");
        }
    }
}
