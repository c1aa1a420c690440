using System;
using System.Collections.Concurrent;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The properties whose read, when nothing is stored, makes a child
    /// (Properties.Read): a new object of the getter's class, owned by the
    /// object read, then its OnMade. A document leaves such a child out while
    /// it is still as new, and an effective view resolves such a child that
    /// is absent as the first read would make it, so both rest on this rule.
    /// </summary>
    internal static class UnstoredChildren
    {
        private static readonly ConcurrentDictionary<Type, IReadOnlyDictionary<string, Type>> s_madeOnRead = new();

        /// <summary>
        /// Whether a read of `property` that finds nothing stored makes a child:
        /// the API reads it (some entry point is its getter) and never sets it
        /// (a property the API sets reads None while unset), and no mark gives
        /// it another reading.
        /// </summary>
        public static bool ReadsAsChild(Type holder, string property) =>
            s_apiProperties.Value.Read.Contains(property) && !SetByTheApi(property) &&
            ObjectRules.Property(holder, property).Unstored == UnstoredRead.Default;

        /// <summary>Whether some entry point of the API sets `property` (a set_P).</summary>
        public static bool SetByTheApi(string property) => s_apiProperties.Value.Set.Contains(property);

        /// <summary>
        /// The properties of objects of `holder` whose read makes a child when
        /// nothing is stored, each with the child's class: those that
        /// ReadsAsChild, answered by no hand-written getter, whose getter
        /// entries (of the wrappers serving the type) name one class.
        /// </summary>
        public static IReadOnlyDictionary<string, Type> MadeOnRead(Type holder) =>
            s_madeOnRead.GetOrAdd(holder, static type =>
            {
                var made = new Dictionary<string, Type>(StringComparer.Ordinal);
                var ambiguous = new HashSet<string>(StringComparer.Ordinal);
                foreach ((Type served, string property, Type child) in s_childGetters.Value)
                {
                    if (!served.IsAssignableFrom(type) || ambiguous.Contains(property))
                        continue;
                    if (made.TryGetValue(property, out Type? other) && other != child)
                    {
                        made.Remove(property);
                        ambiguous.Add(property);
                    }
                    else if (ReadsAsChild(type, property) && ObjectRules.Property(type, property).Getter is null)
                    {
                        made[property] = child;
                    }
                }
                return made;
            });

        /// <summary>
        /// The properties of objects of `holder` that hold a child of the
        /// holder's own: those whose getter entries (of the wrappers serving
        /// the type) are read-only and name the class of a child, that no mark
        /// makes a reference to an object owned elsewhere (a back-reference,
        /// a target the holder goes with: an effect's target shape, a
        /// comment's slide). An optional object (a shape's placeholder, a
        /// section's first slide) is a child the holder has only sometimes.
        /// </summary>
        public static IReadOnlySet<string> OwnChildren(Type holder) =>
            s_ownChildren.GetOrAdd(holder, static type =>
            {
                var own = new HashSet<string>(StringComparer.Ordinal);
                IReadOnlySet<string> removedWithTarget = ObjectRules.RemovedWithTargetOf(type);
                foreach ((Type served, string property, _) in s_childGetters.Value)
                {
                    if (served.IsAssignableFrom(type) && !removedWithTarget.Contains(property) &&
                        ObjectRules.Property(type, property).Unstored != UnstoredRead.BackReference)
                        own.Add(property);
                }
                return own;
            });

        private static readonly ConcurrentDictionary<Type, IReadOnlySet<string>> s_ownChildren = new();

        /// <summary>
        /// Whether `property` of an object of `holder` holds a child that is
        /// the holder's alone: one of its OwnChildren it always has (not an
        /// optional object, which another object may hold too: a section's
        /// first slide, a fraction's numerator a block lists). A document
        /// that gives one such child to two holders gives the second a copy
        /// (OwnerKinds), as the store keeps a setting handed over for such a
        /// property (HandOver: a mathematical text made with a box's portion
        /// format).
        /// </summary>
        public static bool HoldsItsOwnAlone(Type holder, string property) =>
            OwnChildren(holder).Contains(property) && ObjectRules.Property(holder, property).Unstored != UnstoredRead.Optional;

        // Both come from the table the generator writes beside the wrapper classes
        // (ApiProperties): asking the entries themselves (StandInEntry.All) would
        // make every wrapper class, some 10 MiB, on the first save of a process.

        /// <summary>The getter entries that make a child on an unstored read: the type served, the property, the child's class.</summary>
        private static readonly Lazy<(Type Served, string Property, Type Child)[]> s_childGetters = new(ApiProperties.ChildGetters);

        /// <summary>The names of the properties some entry point reads, and of those some entry point sets (get_P, set_P).</summary>
        private static readonly Lazy<(HashSet<string> Read, HashSet<string> Set)> s_apiProperties = new(static () =>
            (new HashSet<string>(ApiProperties.Read(), StringComparer.Ordinal),
             new HashSet<string>(ApiProperties.Set(), StringComparer.Ordinal)));
    }
}
