using System;
using System.Buffers.Binary;
using System.Collections.Generic;
using System.Globalization;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The identifiers of a document's objects (slide ids, shape ids, ...)
    /// in its file, so that one file gives the same ids in every session
    /// whatever order they are read in.
    ///
    /// The rule, one for the writer and the reader: a number that is one
    /// more than the same identifier of the item written just before it,
    /// where both items are owned by the list that holds them, follows from
    /// the document and is not written; every other identifier is. So the
    /// shapes of a slide and the slides of a deck, made one after the
    /// other, write the first one's number alone, and a document is hardly
    /// larger for its ids. A save gives every object it writes the
    /// identifiers it lacks first (Identifiers.GiveLacking), so that the
    /// file holds, or follows to, every id a session could read; a reader
    /// gives each item whose number was left out the previous item's plus
    /// one (GiveRead).
    ///
    /// Documents of versions before FirstLastingVersion kept only the ids
    /// read before their save. Their objects without one get theirs in
    /// document order (depth first down the owner tree, each holder giving
    /// the objects it owns theirs in the order read, before those objects
    /// give theirs: the items of a list get numbers one after the other),
    /// each the next number of its space above those the document holds,
    /// and a Guid identifier one made from its space and its place in that
    /// order: the same in every session.
    /// </summary>
    internal static class DocumentIdentifiers
    {
        /// <summary>The first version of the format whose files hold or imply every id.</summary>
        public const int FirstLastingVersion = 4;

        /// <summary>
        /// Whether `value`'s identifier `property`, whose number is `number`,
        /// follows from the item written just before it (`previous`: both
        /// owned by the list being written; null otherwise), and so is not written.
        /// </summary>
        public static bool Follows(StandInObject value, string property, object? number, StandInObject? previous) =>
            previous != null && Number(number) is long own && Identifiers.IsOneOf(ObjectRules.IdentifiersOf(value.GetType()), property) &&
            previous.PropertyStore.TryGetValue(property, out object? before) && Number(before) is long last && own == last + 1;

        /// <summary>
        /// Gives the objects under `root`, a document of format `version`
        /// just read, the identifiers they lack: an item whose number its
        /// file left out the previous item's plus one, and, in an older
        /// document, every other one the next in document order.
        /// </summary>
        public static void GiveRead(StandInObject root, int version)
        {
            var ordinals = new Dictionary<string, long>(StringComparer.Ordinal); // Guids given, per space
            var pending = new Stack<StandInObject>();
            var owned = new List<StandInObject>();
            var children = new List<StandInObject>();
            pending.Push(root);
            while (pending.TryPop(out StandInObject? holder))
            {
                if (version >= FirstLastingVersion)
                    FollowItems(holder);
                owned.Clear();
                children.Clear();
                HashSet<StandInObject>? many = null;
                foreach (object? value in holder.HeldValues())
                {
                    if (value is StandInObject child && ReferenceEquals(child.Owner, holder) && !ReferenceEquals(child, root) &&
                        Walks.FirstAmong(owned, ref many, child))
                        children.Add(child);
                }
                foreach (StandInObject child in children)
                    GiveInOrder(child, root, ordinals);
                for (int k = children.Count - 1; k >= 0; k--)
                    pending.Push(children[k]);
            }
        }

        /// <summary>Gives each item of `holder` that lacks a number following its previous item (both owned by `holder`) that number.</summary>
        private static void FollowItems(StandInObject holder)
        {
            StandInObject? previous = null;
            foreach (object? item in holder.HeldItems)
            {
                if (item is not StandInObject current || !ReferenceEquals(current.Owner, holder))
                {
                    previous = null;
                    continue;
                }
                if (previous != null)
                {
                    IdentifierAttribute[] marks = ObjectRules.IdentifiersOf(current.GetType());
                    Identifiers.MakeRoom(current, marks);
                    foreach (IdentifierAttribute mark in marks)
                    {
                        if (!current.PropertyStore.ContainsKey(mark.Property) && mark.ValueType != typeof(Guid) &&
                            previous.PropertyStore.TryGetValue(mark.Property, out object? before) && Number(before) is long last)
                            current.PropertyStore[mark.Property] = Convert.ChangeType(last + 1, mark.ValueType, CultureInfo.InvariantCulture);
                    }
                }
                previous = current;
            }
        }

        /// <summary>Gives `target` the identifiers it still lacks: numbers the next of their space, Guids made from their place.</summary>
        private static void GiveInOrder(StandInObject target, StandInObject root, Dictionary<string, long> ordinals)
        {
            IdentifierAttribute[] marks = ObjectRules.IdentifiersOf(target.GetType());
            Identifiers.MakeRoom(target, marks);
            foreach (IdentifierAttribute mark in marks)
            {
                if (target.PropertyStore.ContainsKey(mark.Property))
                    continue;
                string space = mark.Space ?? mark.Property;
                if (mark.ValueType != typeof(Guid))
                {
                    target.PropertyStore[mark.Property] = Identifiers.Next(target, mark, root);
                    continue;
                }
                ordinals.TryGetValue(space, out long ordinal);
                ordinals[space] = ++ordinal;
                target.PropertyStore[mark.Property] = PlacedGuid(space, ordinal);
            }
        }

        /// <summary>
        /// The Guid of the `ordinal`th object of `space` given one on reading:
        /// the ordinal and a hash of the space's name, marked as a Guid of
        /// this stand-in's own making (version 8, the standard variant).
        /// </summary>
        private static Guid PlacedGuid(string space, long ordinal)
        {
            Span<byte> bytes = stackalloc byte[16];
            BinaryPrimitives.WriteInt64LittleEndian(bytes, ordinal);
            ulong hash = 14695981039346656037UL; // FNV-1a
            foreach (char unit in space)
                hash = (hash ^ unit) * 1099511628211UL;
            BinaryPrimitives.WriteUInt64LittleEndian(bytes[8..], hash);
            bytes[7] = (byte)((bytes[7] & 0x0F) | 0x80);
            bytes[8] = (byte)((bytes[8] & 0x3F) | 0x80);
            return new Guid(bytes);
        }

        /// <summary>An identifier's number; null for anything else (a Guid, a text, nothing).</summary>
        private static long? Number(object? value) => value switch
        {
            uint number => number,
            int number => number,
            long number => number,
            ulong number when number <= long.MaxValue => (long)number,
            ushort number => number,
            short number => number,
            byte number => number,
            sbyte number => number,
            _ => null,
        };
    }
}
