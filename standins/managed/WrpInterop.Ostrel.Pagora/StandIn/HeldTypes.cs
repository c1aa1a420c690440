using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The kinds of value a property holds: those its getter entries (of the
    /// wrappers serving the object's type) give, as a setter stores them; and
    /// the kind of item a collection holds: the element of the item functions
    /// of the wrappers serving it. A document read back is checked against
    /// them, so that a value or item of another kind is refused where it is
    /// read, not where it is first used (a getter or indexer converts a stored
    /// value to its type). The items of an object that is no collection of the
    /// API are of the kind its ItemsOf mark names. A property no getter of the
    /// type's wrappers names, one that may hold any value (an Object value),
    /// and the items of an object neither served as a collection of one kind
    /// nor marked take every value.
    /// </summary>
    internal static class HeldTypes
    {
        private static readonly ConcurrentDictionary<(Type, string), Type[]> s_held = new();
        private static readonly ConcurrentDictionary<Type, HashSet<string>> s_served = new();
        private static readonly ConcurrentDictionary<string, Type> s_named = new(StringComparer.Ordinal);

        /// <summary>
        /// The types a value of `property` of an object of `holder` may be of;
        /// none when it may be of any. The rows of the property whose served
        /// type is `holder`, a base of it or an interface of it, matched by
        /// name: only the types of those rows' values are loaded. Only the
        /// answers for the table's own names are kept, so that the names a
        /// document brings leave nothing behind.
        /// </summary>
        public static Type[] Of(Type holder, string property) =>
            !s_byProperty.Value.ContainsKey(property) ? Type.EmptyTypes : s_held.GetOrAdd((holder, property), static key =>
            {
                List<(string Served, string Held)> rows = s_byProperty.Value[key.Item2];
                HashSet<string> served = s_served.GetOrAdd(key.Item1, static type => ServedNames(type));
                var held = new List<Type>(1);
                foreach ((string each, string name) in rows)
                {
                    if (served.Contains(each) && s_named.GetOrAdd(name, static name => Named(name)) is Type type && !held.Contains(type))
                        held.Add(type);
                }
                return held.ToArray();
            });

        /// <summary>
        /// Whether `property` of an object of `holder` is a settable property
        /// of the API that takes any value (an Object value: a set effect's
        /// `to`, a chart cell's `value`), as the generator's table names them
        /// (ApiProperties.AnyValues): a name the API does not give such a
        /// property (one a document brings, one the code makes up) is none.
        /// </summary>
        public static bool TakesAnyValue(Type holder, string property) =>
            s_anyValues.Value.TryGetValue(property, out List<string>? served) &&
            s_takesAny.GetOrAdd((holder, property), static (key, served) =>
            {
                HashSet<string> names = s_served.GetOrAdd(key.Item1, static type => ServedNames(type));
                return served.Exists(names.Contains);
            }, served);

        private static readonly ConcurrentDictionary<(Type, string), bool> s_takesAny = new();

        /// <summary>The served types of each property that takes any value (ApiProperties.AnyValues), by property.</summary>
        private static readonly Lazy<Dictionary<string, List<string>>> s_anyValues = new(static () =>
        {
            var byProperty = new Dictionary<string, List<string>>(StringComparer.Ordinal);
            foreach (string row in ApiProperties.AnyValues())
            {
                if (row.Length == 0)
                    continue;
                string[] fields = row.Split(' ');
                if (!byProperty.TryGetValue(fields[1], out List<string>? served))
                    byProperty[fields[1]] = served = new List<string>(1);
                served.Add(fields[0]);
            }
            return byProperty;
        });

        /// <summary>
        /// Whether some settable property of the API holds values of a type
        /// `kind` is of (ApiProperties.SetKinds): whether an object of `kind`
        /// is ever handed to a setter. A slide's shape list, a deck's layouts,
        /// a shape's text frame are not: the API only reads them.
        /// </summary>
        public static bool SetterTakes(Type kind) =>
            s_setterTakes.GetOrAdd(kind, static kind => Array.Exists(s_setKinds.Value, set => set.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_setterTakes = new();

        private static readonly Lazy<Type[]> s_setKinds = new(static () =>
            Array.ConvertAll(ApiProperties.SetKinds(), static name => s_named.GetOrAdd(name, static name => Named(name))));

        /// <summary>
        /// Whether the API makes new objects of a type `kind` is of
        /// (ApiProperties.Made): a constructor makes it, or a method that
        /// adds, inserts, appends or creates one gives it (a section, a
        /// medium, a behaviour, a font rule; not a chart cell, a table's row,
        /// an effect's behaviour list).
        /// </summary>
        public static bool Made(Type kind) =>
            s_made.GetOrAdd(kind, static kind => Array.Exists(s_madeKinds.Value, made => made.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_made = new();

        private static readonly Lazy<Type[]> s_madeKinds = new(static () =>
            Array.ConvertAll(ApiProperties.Made(), static name => s_named.GetOrAdd(name, static name => Named(name))));

        /// <summary>
        /// Whether a constructor of the API makes objects of `kind`, or of a
        /// kind of it (ApiProperties.Constructed): a tab, a paragraph, a
        /// portion, a link, a behaviour are made in Python too; a slide, a
        /// shape, an effect, a chart's series, a notes slide only by the
        /// deck's lists and managers.
        /// </summary>
        public static bool Constructed(Type kind) =>
            s_constructed.GetOrAdd(kind, static kind =>
                Array.Exists(s_constructedKinds.Value, made => kind.IsAssignableFrom(made) || made.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_constructed = new();

        private static readonly Lazy<Type[]> s_constructedKinds = new(static () =>
            Array.ConvertAll(ApiProperties.Constructed(), static name => s_named.GetOrAdd(name, static name => Named(name))));

        /// <summary>
        /// Whether a method of the API adds to an object of `kind` (one that
        /// adds, inserts or appends, a clone call aside:
        /// ApiProperties.AddedTo): an effect's behaviours, a slide's shapes;
        /// not a shape's adjustments, a table's rows, which only a clone call
        /// puts a row into.
        /// </summary>
        public static bool AddedTo(Type kind) =>
            s_addedTo.GetOrAdd(kind, static kind => Array.Exists(s_addedToKinds.Value, added => added.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_addedTo = new();

        private static readonly Lazy<Type[]> s_addedToKinds = new(static () =>
            Array.ConvertAll(ApiProperties.AddedTo(), static name => s_named.GetOrAdd(name, static name => Named(name))));

        /// <summary>
        /// Whether a clone call of the API copies into an object of `kind`
        /// (add_clone, insert_clone: ApiProperties.ClonedInto): a slide's
        /// shapes, the deck's slides, a table's rows.
        /// </summary>
        public static bool ClonedInto(Type kind) =>
            s_clonedInto.GetOrAdd(kind, static kind => Array.Exists(s_clonedIntoKinds.Value, into => into.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_clonedInto = new();

        private static readonly Lazy<Type[]> s_clonedIntoKinds = new(static () =>
            Array.ConvertAll(ApiProperties.ClonedInto(), static name => s_named.GetOrAdd(name, static name => Named(name))));

        /// <summary>
        /// Whether some property of an object of `holder`, or its items, may
        /// hold a value of `kind`: whether such an object could have been
        /// handed one (and so own it) though it holds it no longer.
        /// </summary>
        public static bool MayHoldKind(Type holder, Type kind) =>
            s_kinds.GetOrAdd((holder, kind), static key =>
            {
                HashSet<string> served = s_served.GetOrAdd(key.Item1, static type => ServedNames(type));
                foreach (List<(string Served, string Held)> rows in s_byProperty.Value.Values)
                {
                    foreach ((string each, string name) in rows)
                    {
                        if (served.Contains(each) && s_named.GetOrAdd(name, static name => Named(name)) is Type type &&
                            type.IsAssignableFrom(key.Item2))
                            return true;
                    }
                }
                return ObjectRules.ItemsOf(key.Item1) is Type marked && marked.IsAssignableFrom(key.Item2);
            });

        private static readonly ConcurrentDictionary<(Type, Type), bool> s_kinds = new();

        /// <summary>
        /// The kinds of holder and the properties of theirs (no collection's
        /// items) whose value may be of a kind `kind` is of, as a getter gives
        /// it: where an object of `kind` may lie in its holder's store.
        /// </summary>
        public static IEnumerable<(Type Holder, string Property)> PlacesOf(Type kind)
        {
            foreach ((string property, List<(string Served, string Held)> rows) in s_byProperty.Value)
            {
                if (property == Items)
                    continue;
                foreach ((string served, string held) in rows)
                {
                    if (s_named.GetOrAdd(held, static name => Named(name)).IsAssignableFrom(kind))
                        yield return (s_named.GetOrAdd(served, static name => Named(name)), property);
                }
            }
        }

        /// <summary>Every collection of the API with the kind of item it holds (its item functions' element), loaded once.</summary>
        public static IReadOnlyList<(Type List, Type Item)> ItemKinds() => s_itemKinds.Value;

        private static readonly Lazy<(Type List, Type Item)[]> s_itemKinds = new(static () =>
            Array.ConvertAll(ApiProperties.ItemTypes(), static row =>
            {
                string[] fields = row.Split(' ');
                return (s_named.GetOrAdd(fields[0], static name => Named(name)), s_named.GetOrAdd(fields[1], static name => Named(name)));
            }));

        /// <summary>The full names of `type`, its bases and its interfaces: the types whose wrappers serve it.</summary>
        private static HashSet<string> ServedNames(Type type)
        {
            var names = new HashSet<string>(StringComparer.Ordinal);
            for (Type? each = type; each != null; each = each.BaseType)
                names.Add(each.FullName!);
            foreach (Type implemented in type.GetInterfaces())
                names.Add(implemented.FullName!);
            return names;
        }

        /// <summary>The name the table keeps a collection's items under, which no property has.</summary>
        private const string Items = "[]";

        /// <summary>The kinds of item an object of `holder` holds as a collection of the API (its item functions' element); none for any other object.</summary>
        public static Type[] ItemKinds(Type holder) => Of(holder, Items);

        /// <summary>Whether an object of `holder` holds items: it is served as a collection of one kind, or marked with the kind of its items (ItemsOf).</summary>
        public static bool HoldsItems(Type holder) =>
            ObjectRules.ItemsOf(holder) != null || Of(holder, Items).Length > 0;

        /// <summary>Whether an object of `holder` may hold `item` among its items: null, or a value of the type its items are of.</summary>
        public static bool AdmitsItem(Type holder, object? item) =>
            ObjectRules.ItemsOf(holder) is Type marked ? item == null || marked.IsInstanceOfType(item) : Admits(holder, Items, item);

        /// <summary>Whether `property` of an object of `holder` may hold `value`: null, or a value of a type it holds.</summary>
        public static bool Admits(Type holder, string property, object? value)
        {
            if (value == null)
                return true;
            Type[] held = Of(holder, property);
            if (held.Length == 0)
                return true;
            foreach (Type type in held)
            {
                if (type.IsInstanceOfType(value) || IsNumberFor(type, value))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `value` is a number a getter of `type`, a number or an
        /// enumeration, converts to as it is: a number of another width that
        /// fits (a member of another enumeration is none).
        /// </summary>
        private static bool IsNumberFor(Type type, object value)
        {
            if (value is Enum || !IsNumber(value.GetType()) || !IsNumber(type))
                return false;
            if (type.IsEnum)
                return Type.GetTypeCode(value.GetType()) is not (TypeCode.Single or TypeCode.Double or TypeCode.Decimal);
            try
            {
                Convert.ChangeType(value, type, CultureInfo.InvariantCulture);
                return true;
            }
            catch (OverflowException)
            {
                return false;
            }
        }

        private static bool IsNumber(Type type) =>
            Type.GetTypeCode(type) is >= TypeCode.SByte and <= TypeCode.Decimal;

        /// <summary>The type of a full name the table gives: one of the library, of the core library, or a drawing value.</summary>
        private static Type Named(string name) =>
            typeof(StandInObject).Assembly.GetType(name) ?? Type.GetType(name) ?? typeof(Color).Assembly.GetType(name) ??
            throw new InvalidOperationException($"The property table names the type {name}, which is nowhere.");

        /// <summary>
        /// The rows of the tables the generator writes beside the wrapper
        /// classes (ApiProperties), by property; a collection's items under
        /// Items. The table is kept for the life of the process, each type's
        /// name in it once, however many rows name it.
        /// </summary>
        private static readonly Lazy<Dictionary<string, List<(string Served, string Held)>>> s_byProperty = new(static () =>
        {
            var byProperty = new Dictionary<string, List<(string Served, string Held)>>(StringComparer.Ordinal);
            var names = new Dictionary<string, string>(StringComparer.Ordinal);
            string Kept(string name) => names.TryGetValue(name, out string? kept) ? kept : names[name] = name;
            void Add(string served, string property, string held)
            {
                if (!byProperty.TryGetValue(property, out List<(string Served, string Held)>? rows))
                    byProperty[property] = rows = new List<(string Served, string Held)>(1);
                rows.Add((Kept(served), Kept(held)));
            }
            foreach (string row in ApiProperties.HeldTypes())
            {
                string[] fields = row.Split(' ');
                Add(fields[0], fields[1], fields[2]);
            }
            foreach (string row in ApiProperties.ItemTypes())
            {
                string[] fields = row.Split(' ');
                Add(fields[0], Items, fields[1]);
            }
            return byProperty;
        });
    }
}
