using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using static Ostrel.WrpGen.Interop.StandIn.HandWritten;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>What the read of a property does when no hand-written getter answers and nothing is stored.</summary>
    internal enum UnstoredRead
    {
        /// <summary>The type's default, or for an API object a child made, owned and kept.</summary>
        Default,

        /// <summary>The first object of the rule's target up the owner chain (BackReferenceAttribute).</summary>
        BackReference,

        /// <summary>Null (OptionalObjectAttribute).</summary>
        Optional,

        /// <summary>A new identifier, kept (IdentifierAttribute).</summary>
        Identifier,

        /// <summary>The number of items: a property named Count.</summary>
        ItemCount,

        /// <summary>The NOT_DEFINED member of the tri-state enumeration the property holds (PropertyRule.Unset).</summary>
        NotDefined,
    }

    /// <summary>How one property behaves on objects of one runtime type; resolved once.</summary>
    internal sealed class PropertyRule
    {
        public PropertyRule(MethodInfo? getter, MethodInfo? setter, UnstoredRead unstored, Attribute? mark, object? unset)
        {
            Getter = getter;
            Setter = setter;
            Unstored = unstored;
            Mark = mark;
            Unset = unset;
        }

        /// <summary>The hand-written P_Get, if any.</summary>
        public MethodInfo? Getter { get; }

        /// <summary>The hand-written P_Set, if any.</summary>
        public MethodInfo? Setter { get; }

        public UnstoredRead Unstored { get; }

        /// <summary>The mark that chose Unstored (a BackReference or Identifier attribute), if any.</summary>
        public Attribute? Mark { get; }

        /// <summary>What an unset tri-state reads (UnstoredRead.NotDefined): its enumeration's NOT_DEFINED member, boxed once.</summary>
        public object? Unset { get; }

        private HandWrittenCall<ValueTuple>? _get;
        private Delegate? _set;

        /// <summary>Calls the hand-written getter (compiled on first use).</summary>
        public object? Get(object receiver)
        {
            var none = default(ValueTuple);
            return (_get ??= CompiledCalls.Of<ValueTuple>(Getter!))(receiver, ref none);
        }

        /// <summary>Calls the hand-written setter with the value (compiled on first use for the value's type).</summary>
        public void Set<T>(object receiver, ref ValueTuple<T> value)
        {
            var set = _set as HandWrittenCall<ValueTuple<T>> ?? (HandWrittenCall<ValueTuple<T>>)(_set = CompiledCalls.Of<ValueTuple<T>>(Setter!));
            set(receiver, ref value);
        }
    }

    /// <summary>
    /// The rules of the stand-in's objects, resolved once per runtime type
    /// (and property) and cached, so that a call looks up one entry: the
    /// hand-written accessors, the marks of ObjectRuleAttributes.cs found on
    /// the type, its bases and its interfaces, the unset state of a tri-state
    /// setting, the identifiers a copy leaves out, and the effective-data type
    /// of GetEffective().
    /// </summary>
    internal static class ObjectRules
    {
        private static readonly ConcurrentDictionary<(Type, string), PropertyRule> s_properties = new();
        private static readonly ConcurrentDictionary<Type, IdentifierAttribute[]> s_identifiers = new();
        private static readonly ConcurrentDictionary<Type, BackReferenceAttribute[]> s_backReferences = new();
        private static readonly ConcurrentDictionary<Type, Type?> s_effective = new();
        private static readonly ConcurrentDictionary<Type, IReadOnlySet<string>> s_removedWithTarget = new();
        private static readonly ConcurrentDictionary<Type, bool> s_effectiveViews = new();
        private static readonly ConcurrentDictionary<Type, bool> s_sharedItems = new();
        private static readonly ConcurrentDictionary<Type, Type?> s_itemsOf = new();

        /// <summary>
        /// The rule of `property` on objects of `receiver`; kept only for a
        /// numbered name (PropertyKey.For), so that the names a document
        /// brings leave nothing behind. No hand-written accessor serves a name
        /// without a number: the entry points, which call them, number theirs.
        /// </summary>
        public static PropertyRule Property(Type receiver, string property) => Property(receiver, PropertyKey.For(property));

        /// <summary>The rule of the property `key` names on objects of `receiver` (Property above).</summary>
        public static PropertyRule Property(Type receiver, PropertyKey key) =>
            key.IsNumbered
                ? s_properties.GetOrAdd((receiver, key.Name), static entry => Resolve(entry.Item1, entry.Item2, handWritten: true))
                : Resolve(receiver, key.Name, handWritten: false);

        /// <summary>The identifiers of objects of `type`, one mark per property.</summary>
        public static IdentifierAttribute[] IdentifiersOf(Type type) =>
            s_identifiers.GetOrAdd(type, static t =>
                Marks<IdentifierAttribute>(t).DistinctBy(mark => mark.Property, StringComparer.Ordinal).ToArray());

        /// <summary>The back-references of objects of `type`: what each finds up its owners (BackReferenceAttribute).</summary>
        public static BackReferenceAttribute[] BackReferencesOf(Type type) =>
            s_backReferences.GetOrAdd(type, static t => Marks<BackReferenceAttribute>(t).ToArray());

        /// <summary>The references whose target takes objects of `type` with it when it leaves the document (RemovedWithTargetAttribute).</summary>
        public static IReadOnlySet<string> RemovedWithTargetOf(Type type) =>
            s_removedWithTarget.GetOrAdd(type, static t =>
                Marks<RemovedWithTargetAttribute>(t).Select(mark => mark.Property).ToHashSet(StringComparer.Ordinal));

        /// <summary>
        /// Whether a list of `type` holds the objects a caller hands it as
        /// they are (SharedItemsAttribute): the one question the reader, the
        /// removal and the copy ask of a list (Holds).
        /// </summary>
        public static bool SharesItems(Type type) =>
            s_sharedItems.GetOrAdd(type, static t => Marks<SharedItemsAttribute>(t).Any());

        /// <summary>The handing a HandedAs mark on `type`, its bases or its interfaces names; null when none does.</summary>
        public static Handing? HandedAs(Type type) => Marks<HandedAsAttribute>(type).FirstOrDefault()?.Handing;

        /// <summary>
        /// Whether `holder` holds `item` as a list of its kind holds what it
        /// is handed (SharesItems), among its items: such a holder keeps the
        /// item until it lets it go itself, whoever else owns it (Owners.Release,
        /// References.Removed), and a copy of the holder holds a copy of it
        /// (Make.Clone). Anything else that names an object owned elsewhere
        /// refers to it, and goes with it. A long list answers from the counts
        /// of its items it keeps (ItemCounts), not by a walk.
        /// </summary>
        public static bool Holds(StandInObject holder, StandInObject item) =>
            SharesItems(holder.GetType()) && ItemCounts.Holds(holder, item);

        /// <summary>
        /// Whether `holder` names `item` in its store as a child of its own
        /// (UnstoredChildren.OwnChildren) of a kind a list that holds what it
        /// is handed holds (Shared: a fraction its numerator, not a section
        /// its first slide), which it holds whoever owns it: a list of a
        /// document takes such a child over from a holder in no document
        /// (Owners.Take), and the holder holds it still, as a list holds what
        /// another list owns (Holds).
        /// </summary>
        public static bool HoldsAsChild(StandInObject holder, StandInObject item)
        {
            IReadOnlySet<string> own = UnstoredChildren.OwnChildren(holder.GetType());
            if (own.Count == 0 || !Shared(item))
                return false;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, item) && own.Contains(entry.Key))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `holder` names `item`, a list that holds what it is handed
        /// (SharesItems), as the value of a property of such a kind of list,
        /// alone or in a list of values there (ListsHeld: an effect its
        /// behaviours, a fonts manager its rule lists, a chart cell a list of
        /// values with an effect's behaviours): a store holds such a list as
        /// such a list holds its items, whoever owns it, until it lets it go
        /// itself (a set of the property: Owners.LetGo), so that two holders
        /// given one list hold one list, and the one left keeps it when its
        /// owner goes (Owners.Release, References.Removed).
        /// </summary>
        public static bool HoldsAsList(StandInObject holder, StandInObject item)
        {
            if (!SharesItems(item.GetType()))
                return false;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, item) || entry.Value is object?[])
                {
                    foreach (StandInObject list in ListsHeld(holder, entry.Key, entry.Value))
                    {
                        if (ReferenceEquals(list, item))
                            return true;
                    }
                }
            }
            return false;
        }

        /// <summary>Whether `value`, held by `holder` under `property`, is held as a list (HoldsAsList): such a list, under a property that holds it so.</summary>
        public static bool HoldsAsList(StandInObject holder, string property, object? value) =>
            value is StandInObject list && HeldAsList(holder.GetType(), property, list);

        /// <summary>
        /// The lists `value`, held by `holder` under `property`, holds as
        /// lists (HoldsAsList): `value` itself when it is one, or each such
        /// list a list of values there holds, however deep, as if it were
        /// held there alone (HandOver.KeepsEachOfAList): a chart cell's value
        /// given an effect's behaviours in a Python list keeps them by the
        /// rule of lists, as given alone.
        /// </summary>
        public static IEnumerable<StandInObject> ListsHeld(StandInObject holder, string property, object? value)
        {
            if (value is StandInObject list)
            {
                if (HeldAsList(holder.GetType(), property, list))
                    yield return list;
            }
            else if (value is object?[] values && HandOver.KeepsEachOfAList(holder.GetType(), PropertyKey.For(property)))
            {
                foreach (StandInObject each in ValueLists.Objects(values))
                {
                    if (HeldAsList(holder.GetType(), property, each))
                        yield return each;
                }
            }
        }

        /// <summary>
        /// Whether `property` of an object of `holder` holds `list` as a list
        /// (ListProperty): it is one that holds what it is handed, and held
        /// there by the rule of lists.
        /// </summary>
        private static bool HeldAsList(Type holder, string property, StandInObject list) =>
            SharesItems(list.GetType()) && ListProperty(holder, property, list.GetType());

        /// <summary>
        /// Whether `property` of an object of `holder` holds a list of `kind`,
        /// one that holds what it is handed, as such a list: each kind its
        /// getters give (HeldTypes) is such a list (an effect's behaviours,
        /// the fonts manager's rule lists); or it takes any value (an Object
        /// value: a set effect's `to`, a chart cell's) and such a list is
        /// one by what it is (HandOver.OfKind: a shared list) and no list
        /// holds lists of `kind` among its items, as none holds an effect's
        /// behaviours. A block, which a formula's lists hold as their items,
        /// is an item of such lists, to which such a value refers, and a
        /// property whose kind is an element that may be such a list (a
        /// fraction's numerator) holds none so.
        /// </summary>
        private static bool ListProperty(Type holder, string property, Type kind)
        {
            if (HeldTypes.TakesAnyValue(holder, property))
                return HandOver.IsListAlone(kind);
            Type[] held = HeldTypes.Of(holder, property);
            return held.Length > 0 && Array.TrueForAll(held, SharesItems);
        }

        /// <summary>
        /// Whether `holder` holds `item` whoever owns it: as a list that holds
        /// what it is handed (Holds), as a child of its own a list took over
        /// (HoldsAsChild), or as such a list in its store (HoldsAsList).
        /// Anything else that names an object owned elsewhere refers to it.
        /// </summary>
        public static bool HoldsWhoeverOwns(StandInObject holder, StandInObject item) =>
            Holds(holder, item) || HoldsAsChild(holder, item) || HoldsAsList(holder, item);

        /// <summary>
        /// Whether an object of `holder`'s kind may hold an object whoever
        /// owns it (HoldsWhoeverOwns): it is a list that holds what it is
        /// handed, it has children of its own (UnstoredChildren.OwnChildren),
        /// or its store names such a list. Else what it names that another
        /// owns it refers to, and a walk for what such holders hold reads no
        /// more of it than its store's entries (NamesAList).
        /// </summary>
        public static bool MayHoldWhoeverOwns(StandInObject holder) =>
            SharesItems(holder.GetType()) || UnstoredChildren.OwnChildren(holder.GetType()).Count != 0 || NamesAList(holder);

        /// <summary>Whether the store of `holder` names a list that holds what it is handed as such a list (HoldsAsList).</summary>
        private static bool NamesAList(StandInObject holder)
        {
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ListsHeld(holder, entry.Key, entry.Value).Any())
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `item` may be held by another object than its owner, found
        /// once per kind: a list that holds what it is handed (SharesItems)
        /// holds objects of its kind, or it is such a list, which a store
        /// holds (HoldsAsList). Only such an object is held by another list or
        /// store than its owner, or by a store as a child of its own
        /// (HoldsAsChild), so a walk up what holds an object reads the
        /// referrers of no other (a layout's slides, a slide's links).
        /// </summary>
        public static bool Shared(StandInObject item) =>
            s_shared.GetOrAdd(item.GetType(), static (_, item) =>
                SharesItems(item.GetType()) || s_sharingLists.Value.Any(list => HeldTypes.AdmitsItem(list, item)), item);

        private static readonly ConcurrentDictionary<Type, bool> s_shared = new();

        /// <summary>The classes of list that hold what they are handed (SharesItems).</summary>
        private static readonly Lazy<Type[]> s_sharingLists = new(() =>
            typeof(StandInObject).Assembly.GetTypes()
                .Where(type => typeof(StandInObject).IsAssignableFrom(type) && !type.IsAbstract && SharesItems(type)).ToArray());

        /// <summary>
        /// Whether a list of `type` owns what it is handed: a user makes its
        /// items (a constructor of the API makes every kind of them:
        /// HeldTypes.Constructed) and adds them to it (the API adds to it:
        /// HeldTypes.AddedTo), and it holds each object once
        /// (ListedOnce.Applies: it does not hold what it is handed as it is,
        /// SharesItems). Such a list (a text's paragraphs, a paragraph's
        /// portions and tabs, a colour's operations, the deck's signatures, a
        /// VBA project's references) takes an item that another holder owns as
        /// a copy of its own (ItemCollection.Admitted), whoever that holder is
        /// (a list of its deck, of no deck, of another deck, one since replaced
        /// or let go). Every other list refers to what it is handed that
        /// another holder owns: it lists parts the deck makes, which stay
        /// where the deck made them (a range's cells, a pie's split points, a
        /// section's slides, a table's cells), or the API cannot add to it (a
        /// series' labels, which its points own). Asked once per kind.
        /// </summary>
        public static bool OwnsWhatItIsHanded(Type type) =>
            s_ownsWhatItIsHanded.GetOrAdd(type, static t =>
                Ostrel.StandIn.Library.ListedOnce.Applies(t) && HeldTypes.AddedTo(t) &&
                (ItemsOf(t) is Type marked ? [marked] : HeldTypes.ItemKinds(t)) is { Length: > 0 } kinds &&
                Array.TrueForAll(kinds, HeldTypes.Constructed));

        private static readonly ConcurrentDictionary<Type, bool> s_ownsWhatItIsHanded = new();

        /// <summary>How the own add of a list of `type` takes its item (ItemArgumentAttribute); unmarked: named "item", None refused in .NET's words.</summary>
        public static ItemArgumentAttribute ItemArgument(Type type) =>
            s_itemArguments.GetOrAdd(type, static t => Marks<ItemArgumentAttribute>(t).FirstOrDefault() ?? s_plainItem);

        private static readonly ConcurrentDictionary<Type, ItemArgumentAttribute> s_itemArguments = new();
        private static readonly ItemArgumentAttribute s_plainItem = new("item");

        /// <summary>The kind of item the item list of an object of `type` holds, as its ItemsOfAttribute names it; null when unmarked.</summary>
        public static Type? ItemsOf(Type type) =>
            s_itemsOf.GetOrAdd(type, static t => Marks<ItemsOfAttribute>(t).FirstOrDefault()?.Type);

        /// <summary>
        /// The class of the snapshot GetEffective() gives on an object of
        /// `type`: the EffectiveDataAttribute's type, else the
        /// "I&lt;Name&gt;EffectiveData" of the most derived interface
        /// I&lt;Name&gt; of the object that has one.
        /// </summary>
        public static Type EffectiveDataOf(Type type) => EffectiveOrNull(type) ?? throw NoEffectiveData(type);

        /// <summary>Whether GetEffective() on an object of `type` has a class to give (EffectiveDataOf answers rather than throws).</summary>
        public static bool HasEffectiveData(Type type) => EffectiveOrNull(type) != null;

        /// <summary>The effective-data class of `type`, null when it has none; resolved once per type, either answer kept.</summary>
        private static Type? EffectiveOrNull(Type type) => s_effective.GetOrAdd(type, static t => ResolveEffective(t));

        private static PropertyRule Resolve(Type receiver, string property, bool handWritten)
        {
            MethodInfo? getter = handWritten ? HandWritten.Find(receiver, property + "_Get", 0, MethodKind.Inherited) : null;
            MethodInfo? setter = handWritten ? HandWritten.Find(receiver, property + "_Set", 1, MethodKind.Inherited) : null;
            var marks = new List<Attribute>();
            marks.AddRange(Marks<BackReferenceAttribute>(receiver).Where(m => m.Property == property));
            marks.AddRange(Marks<OptionalObjectAttribute>(receiver).Where(m => m.Property == property));
            marks.AddRange(Marks<IdentifierAttribute>(receiver).Where(m => m.Property == property));
            if (marks.Select(Describe).Distinct().Count() > 1)
                throw new InvalidOperationException(
                    $"{receiver.FullName}.{property} has conflicting marks: {string.Join(", ", marks.Select(Describe))}");
            Attribute? mark = marks.FirstOrDefault();
            object? unset = mark == null && property != "Count" ? UnsetState(receiver, property) : null;
            UnstoredRead unstored = mark switch
            {
                BackReferenceAttribute => UnstoredRead.BackReference,
                OptionalObjectAttribute => UnstoredRead.Optional,
                IdentifierAttribute => UnstoredRead.Identifier,
                _ when property == "Count" => UnstoredRead.ItemCount,
                _ when unset != null => UnstoredRead.NotDefined,
                _ => UnstoredRead.Default,
            };
            return new PropertyRule(getter, setter, unstored, mark, unset);
        }

        /// <summary>
        /// What `property` of an object of `receiver` reads while it was never
        /// set, when it is a tri-state setting: the NOT_DEFINED member of the
        /// enumeration it holds (NullableBool's, TextAlignment's, ...), the
        /// unset state, which a set value replaces and a document that holds
        /// no value for it (of any version) reads again. Null for any other
        /// property, and on effective data (IsEffectiveView), which holds
        /// every setting resolved: an unset one as its member 0, as the view
        /// resolves a NOT_DEFINED it is given (EffectiveData).
        /// </summary>
        private static object? UnsetState(Type receiver, string property)
        {
            if (IsEffectiveView(receiver))
                return null;
            Type[] held = HeldTypes.Of(receiver, property);
            return held.Length == 1 && held[0].IsEnum
                ? held[0].GetField(NotDefined, BindingFlags.Public | BindingFlags.Static)?.GetValue(null)
                : null;
        }

        private const string NotDefined = "NOT_DEFINED";

        /// <summary>Whether objects of `type` are effective data: of an interface named "I&lt;Name&gt;EffectiveData" (the views GetEffective() gives), or such an interface.</summary>
        public static bool IsEffectiveView(Type type) =>
            s_effectiveViews.GetOrAdd(type, static t =>
                InterfacesOf(t).Any(implemented => implemented.Name.EndsWith("EffectiveData", StringComparison.Ordinal)));

        /// <summary>
        /// Whether objects of `type` give an effective view (GetEffective():
        /// an "I&lt;Name&gt;EffectiveData" of an interface they implement, or
        /// that `type` is): they are a format, whose values resolve.
        /// </summary>
        public static bool GivesEffectiveView(Type type) =>
            HasEffectiveData(type) || InterfacesOf(type).Any(implemented =>
                type.Assembly.GetType($"{implemented.Namespace}.{implemented.Name}EffectiveData") is { IsInterface: true });

        /// <summary>The interfaces `type` implements, and `type` itself when it is one.</summary>
        private static IEnumerable<Type> InterfacesOf(Type type) =>
            type.IsInterface ? type.GetInterfaces().Append(type) : type.GetInterfaces();

        /// <summary>The marks of type T on `type`, its bases and every interface it implements.</summary>
        private static IEnumerable<T> Marks<T>(Type type) where T : Attribute
        {
            for (Type? current = type; current != null; current = current.BaseType)
            {
                foreach (T mark in current.GetCustomAttributes<T>(inherit: false))
                    yield return mark;
            }
            foreach (Type implemented in type.GetInterfaces())
            {
                foreach (T mark in implemented.GetCustomAttributes<T>(inherit: false))
                    yield return mark;
            }
        }

        private static string Describe(Attribute mark) => mark switch
        {
            BackReferenceAttribute back => $"back-reference to {back.Target.Name}{(back.IncludesReceiver ? " or itself" : "")}",
            OptionalObjectAttribute => "optional object",
            IdentifierAttribute id => $"identifier {id.ValueType.Name} from {id.First} in {id.Space ?? id.Property}",
            _ => mark.GetType().Name,
        };

        private static Type? ResolveEffective(Type type)
        {
            Type? marked = Marks<EffectiveDataAttribute>(type).Select(m => m.Type).Distinct().SingleOrDefault();
            if (marked != null)
                return StandInTypes.ConcreteOf(marked);
            List<(Type Interface, Type Effective)> candidates = EffectiveCandidates(type);
            List<(Type Interface, Type Effective)> chosen = MostDerived(candidates);
            return chosen.Count == 1 ? StandInTypes.ConcreteOf(chosen[0].Effective) : null;
        }

        /// <summary>The refusal of GetEffective() on an object of a type without effective data, naming what it could be.</summary>
        private static NotSupportedException NoEffectiveData(Type type)
        {
            List<(Type Interface, Type Effective)> candidates = EffectiveCandidates(type);
            return new NotSupportedException(
                $"The stand-in knows no effective data of {type.FullName}" +
                (candidates.Count > 1 ? $" (it could be {string.Join(" or ", candidates.Select(c => c.Effective.Name))})" : "") +
                "; an EffectiveDataAttribute on it names one.");
        }

        /// <summary>The interfaces of `type` that have an "I&lt;Name&gt;EffectiveData" interface, with it.</summary>
        private static List<(Type Interface, Type Effective)> EffectiveCandidates(Type type)
        {
            var candidates = new List<(Type Interface, Type Effective)>();
            foreach (Type implemented in type.GetInterfaces())
            {
                Type? effective = type.Assembly.GetType($"{implemented.Namespace}.{implemented.Name}EffectiveData");
                if (effective != null && effective.IsInterface)
                    candidates.Add((implemented, effective));
            }
            return candidates;
        }

        /// <summary>The most derived candidates: those whose interface extends every other candidate's.</summary>
        private static List<(Type Interface, Type Effective)> MostDerived(List<(Type Interface, Type Effective)> candidates) =>
            candidates.Where(c => candidates.All(o => o.Interface.IsAssignableFrom(c.Interface))).ToList();
    }
}
