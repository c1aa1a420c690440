using System;
using System.Buffers.Binary;
using System.Collections.Generic;
using System.IO;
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
    /// one (GiveRead), an item it leaves out (of a later library's type)
    /// keeping its place in that numbering (LeftOutItems). The ids a
    /// document holds or implies, on objects it owns and on objects inside
    /// the lists of values it holds alike, are checked as it is read
    /// (ReadIds).
    ///
    /// Documents of versions before FirstLastingVersion kept only the ids
    /// read before their save. Their objects without one get theirs in
    /// document order (depth first down the owner tree, each holder giving
    /// the objects it owns theirs in the order read, before those objects
    /// give theirs: the items of a list get numbers one after the other),
    /// each the next number of its space above those the document holds,
    /// and a Guid identifier one made from its space and its place in that
    /// order, passing over the places whose Guid the document holds
    /// already: the same in every session.
    ///
    /// Earlier builds wrote ids this reader would refuse: the writers of
    /// version 3 numbered masters and layouts among the slides (a master
    /// 258) and kept any id read before the save, and the writer of version
    /// 4 wrote those back. So a document of a version before
    /// DocumentFile.FirstStrictVersion is mended rather than refused: an id
    /// outside its space's range, or one held by an object met before, is
    /// dropped, and its object gets a new one in document order as an
    /// object without one does. The document's references between objects
    /// name objects, not ids, so they keep pointing where they pointed. The
    /// releases that wrote version 5 checked the ids only of the objects
    /// they reached down from the deck through the owners the document
    /// names, and saved those of the objects an older document's owners left
    /// in a loop or under a wrong owner as they were read (a slide a link
    /// targets off the slide list, a layout a version-3 writer numbered among
    /// the slides): in a version-5 document, the ids under an object the
    /// reader gave another owner than the named one (`rehomed`:
    /// ReadObjects.Rehomed) are mended as in the versions before it.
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
            previous != null && Identifiers.NumberOf(number) is long own &&
            Identifiers.IsOneOf(ObjectRules.IdentifiersOf(value.GetType()), property) &&
            previous.PropertyStore.TryGetValue(property, out object? before) && Identifiers.NumberOf(before) is long last &&
            own == last + 1;

        /// <summary>
        /// Gives the objects under `root`, a document of format `version`
        /// just read (its content at `path`), the identifiers they lack: an
        /// item whose number its file left out the previous item's plus one
        /// (the items the read left out keeping their places: `leftOut`),
        /// and, in an older document, every other one the next in document
        /// order. What it holds or implies is checked on the way (ReadIds),
        /// under an object of `rehomed` as in an older document.
        /// </summary>
        public static void GiveRead(StandInObject root, int version, string path, LeftOutItems leftOut,
                                    IReadOnlySet<StandInObject> rehomed)
        {
            bool strict = EarlierDamage.Refuses(version, Damage.IdOutOfPlace);
            bool mendsRehomed = !EarlierDamage.Refuses(version, Damage.IdUnderAMendedOwner);
            var read = new ReadIds(root, path);
            var lacking = new List<StandInObject>(); // in the order they get their ids
            var pending = new Stack<(StandInObject Holder, bool Strict)>();
            var later = new Queue<StandInObject>(); // rehomed ones under strict holders, checked once every other id is taken
            var owned = new List<StandInObject>();
            var children = new List<StandInObject>();
            pending.Push((root, strict));
            while (true)
            {
                if (!pending.TryPop(out (StandInObject Holder, bool Strict) next))
                {
                    if (!later.TryDequeue(out StandInObject? rehome))
                        break;
                    if (read.Check(rehome, strict: false))
                        lacking.Add(rehome);
                    next = (rehome, false);
                }
                (StandInObject holder, bool under) = next;
                if (version >= FirstLastingVersion)
                    read.FollowItems(holder, leftOut.Of(holder), under);
                owned.Clear();
                children.Clear();
                HashSet<StandInObject>? many = null;
                foreach (StandInObject child in holder.HeldObjects()) // those in lists of values too
                {
                    if (ReferenceEquals(child.Owner, holder) && !ReferenceEquals(child, root) && Walks.FirstAmong(owned, ref many, child))
                        children.Add(child);
                }
                foreach (StandInObject child in children)
                {
                    if (under && mendsRehomed && rehomed.Contains(child))
                        later.Enqueue(child);
                    else if (read.Check(child, under))
                        lacking.Add(child);
                }
                for (int k = children.Count - 1; k >= 0; k--)
                {
                    if (!(under && mendsRehomed && rehomed.Contains(children[k])))
                        pending.Push((children[k], under));
                }
            }
            var ordinals = new Dictionary<string, long>(StringComparer.Ordinal); // Guids given, per space
            foreach (StandInObject target in lacking)
                GiveInOrder(target, root, ordinals, read);
        }

        /// <summary>
        /// Gives `target` the identifiers it still lacks: numbers the next of
        /// their space, Guids made from their place, the next place whose
        /// Guid no object of the document holds (one an earlier read gave,
        /// kept by the save after it, is held).
        /// </summary>
        private static void GiveInOrder(StandInObject target, StandInObject root, Dictionary<string, long> ordinals, ReadIds read)
        {
            IdentifierAttribute[] marks = ObjectRules.IdentifiersOf(target.GetType());
            Identifiers.MakeRoom(target, marks);
            foreach (IdentifierAttribute mark in marks)
            {
                if (target.PropertyStore.ContainsKey(mark.Property))
                    continue;
                if (mark.ValueType != typeof(Guid))
                {
                    target.PropertyStore[mark.Property] = Identifiers.Next(target, mark, root);
                    continue;
                }
                ordinals.TryGetValue(mark.SpaceName, out long ordinal);
                Guid placed;
                do
                    placed = PlacedGuid(mark.SpaceName, ++ordinal);
                while (!read.Take(mark, placed, target));
                ordinals[mark.SpaceName] = ordinal;
                target.PropertyStore[mark.Property] = placed;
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

        /// <summary>
        /// The ids of a document being read, checked: each of its property's
        /// type, or the document is refused as a corrupt file; a number in its
        /// space's range, and no id of a property held by two objects
        /// (written or implied; the first met keeps it), or, where it is not
        /// `strict` (in a document of a version before
        /// DocumentFile.FirstStrictVersion), the id is dropped for a new one
        /// (DocumentIdentifiers). Damage is refused naming the id's path.
        /// </summary>
        private sealed class ReadIds
        {
            private readonly StandInObject _root;
            private readonly string _path;
            private readonly Dictionary<(string Property, object Id), StandInObject> _holders = new();

            public ReadIds(StandInObject root, string path)
            {
                _root = root;
                _path = path;
            }

            /// <summary>Notes `id` of `mark` as held by `target`; false when another object holds it.</summary>
            public bool Take(IdentifierAttribute mark, object id, StandInObject target) => _holders.TryAdd((mark.Property, id), target);

            /// <summary>Checks the ids `target` holds, refusing damage where `strict`; whether it lacks any (one dropped included).</summary>
            public bool Check(StandInObject target, bool strict)
            {
                bool lacks = false;
                foreach (IdentifierAttribute mark in ObjectRules.IdentifiersOf(target.GetType()))
                {
                    if (!target.PropertyStore.TryGetValue(mark.Property, out object? id))
                    {
                        lacks = true;
                        continue;
                    }
                    if (id?.GetType() != mark.ValueType)
                        throw Damaged(target, mark, $"the id is of the wrong kind ({id?.GetType().Name ?? "null"}, not {mark.ValueType.Name})");
                    bool fits = Identifiers.NumberOf(id) is not long number || mark.Holds(number);
                    if (fits && _holders.TryAdd((mark.Property, id), target))
                        continue;
                    if (strict)
                        throw fits
                            ? Damaged(target, mark, $"the id {id} is held twice, also at '{PathOf(_holders[(mark.Property, id)])}.{mark.Property}'")
                            : OutOfRange(target, mark, Identifiers.NumberOf(id)!.Value);
                    target.PropertyStore.Remove(mark.Property);
                    lacks = true;
                }
                return lacks;
            }

            /// <summary>
            /// Gives each item of `holder` that lacks a number following its
            /// previous item (both owned by `holder`) that number; an item the
            /// read left out (`leftOut`, by place) stands between them as it
            /// stood in the file, with its own numbers or those it follows to;
            /// one implied past its range is refused where `strict`.
            /// </summary>
            public void FollowItems(StandInObject holder, List<LeftOutItems.Item>? leftOut, bool strict)
            {
                ReadOnlySpan<object?> items = holder.HeldItems;
                StandInObject? previous = null;
                Dictionary<string, long>? previousLeftOut = null;
                int nextLeftOut = 0;
                for (int k = 0; k <= items.Length; k++)
                {
                    for (; leftOut != null && nextLeftOut < leftOut.Count && leftOut[nextLeftOut].Index == k; nextLeftOut++)
                    {
                        Dictionary<string, long>? numbers = leftOut[nextLeftOut].Numbers;
                        if (numbers != null)
                        {
                            foreach ((string property, long number) in Numbers(previous, previousLeftOut))
                                numbers.TryAdd(property, number + 1);
                        }
                        previous = null;
                        previousLeftOut = numbers;
                    }
                    if (k == items.Length)
                        break;
                    if (items[k] is not StandInObject current || !ReferenceEquals(current.Owner, holder))
                    {
                        previous = null;
                        previousLeftOut = null;
                        continue;
                    }
                    if (previous != null || previousLeftOut != null)
                        Follow(current, previous, previousLeftOut, strict);
                    previous = current;
                    previousLeftOut = null;
                }
            }

            /// <summary>Gives `current` each number it lacks that follows from the item before it: `previous`, or one left out that gave `leftOut`.</summary>
            private void Follow(StandInObject current, StandInObject? previous, Dictionary<string, long>? leftOut, bool strict)
            {
                IdentifierAttribute[] marks = ObjectRules.IdentifiersOf(current.GetType());
                Identifiers.MakeRoom(current, marks);
                foreach (IdentifierAttribute mark in marks)
                {
                    if (current.PropertyStore.ContainsKey(mark.Property) || mark.ValueType == typeof(Guid))
                        continue;
                    long? last = null;
                    bool leftOutGave = false;
                    if (previous != null && previous.PropertyStore.TryGetValue(mark.Property, out object? before))
                        last = Identifiers.NumberOf(before);
                    else if (leftOut != null && leftOut.TryGetValue(mark.Property, out long given))
                        (last, leftOutGave) = (given, true);
                    // An id outside its range is refused, or dropped, where it is held; one an item left out gives
                    // is held by none, and the next follows from it as its writer meant, in range or refused
                    // (Damage.IdOutOfPlace, in the versions EarlierDamage gives it: their writers left out what they
                    // could not read, and never wrote an item of a type they did not know, so none of their
                    // documents implies such an id).
                    if (last is not long number || !(mark.Holds(number) || (leftOutGave && strict)))
                        continue;
                    if (!mark.Holds(number + 1))
                    {
                        if (strict)
                            throw Damaged(current, mark,
                                $"the id {number + 1}, one more than the one before, lies outside its range, {mark.First} to {mark.Greatest}");
                        continue; // an older writer's: given a new one as those it lacks are
                    }
                    current.PropertyStore[mark.Property] = mark.Boxed(number + 1);
                }
            }

            /// <summary>The numbers an item left out follows from: those of one left out before it, or the ids of the item before it.</summary>
            private static IEnumerable<(string Property, long Number)> Numbers(StandInObject? previous, Dictionary<string, long>? leftOut)
            {
                if (leftOut != null)
                {
                    foreach ((string property, long number) in leftOut)
                        yield return (property, number);
                }
                else if (previous != null)
                {
                    foreach (IdentifierAttribute mark in ObjectRules.IdentifiersOf(previous.GetType()))
                    {
                        if (previous.PropertyStore.TryGetValue(mark.Property, out object? id) && Identifiers.NumberOf(id) is long number)
                            yield return (mark.Property, number);
                    }
                }
            }

            private InvalidDataException OutOfRange(StandInObject target, IdentifierAttribute mark, long number) =>
                Damaged(target, mark, $"the id {number} lies outside its range, {mark.First} to {mark.Greatest}");

            private InvalidDataException Damaged(StandInObject target, IdentifierAttribute mark, string what) =>
                DocumentFile.Corrupt(what, $"{PathOf(target)}.{mark.Property}");

            private string PathOf(StandInObject target) => DocumentPaths.Of(target, _root, _path);
        }
    }
}
