using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The item list of a stand-in collection with the operations a
    /// collection of the API offers, for hand-written members to call as one
    /// line (`private void RemoveAt_000(int index) => Items.RemoveAt(index);`).
    /// An item added becomes the collection's own when it has no owner yet;
    /// what the list may not hold (None, another kind, one that holds the
    /// collection, an object of another presentation) is refused, and what it
    /// takes a copy of is copied, by one rule however it is handed over
    /// (Admitted); an item removed stops being its own.
    /// Every operation checks all its arguments before it changes anything,
    /// so a failing call leaves the items as they were. Indexes out of range throw
    /// ArgumentOutOfRangeException; an object named as one of the items that
    /// is none (another collection's, another presentation's, one removed
    /// already) is refused by one rule, Member: "The {kind} is not an item of
    /// this collection.", whatever the member (remove, reorder, a section's
    /// removal). Only a member declared to answer whether it removed
    /// something (a bool result, as a managed ICollection's Remove) answers
    /// false instead (TryRemove). An item's own remove (`slide.remove()`) of
    /// an item no collection owns is refused likewise (OwningCollection).
    /// </summary>
    internal readonly struct ItemCollection
    {
        private readonly StandInObject _owner;

        public ItemCollection(StandInObject owner)
        {
            _owner = owner;
        }

        private ItemList List => _owner.ItemList;

        public int Count => List.Count;

        public object? this[int index] => List[CheckIndex(index, List.Count)];

        /// <summary>Appends `item`; gives back what the list took (the item, or its copy: Admitted).</summary>
        public T Add<T>(T item)
        {
            T admitted = Admitted(item, atItsOwnPlace: false);
            object? added = Taken(admitted);
            List.Add(added);
            ItemCounts.Added(_owner, added);
            return admitted;
        }

        /// <summary>Inserts `item` at `index` (0 to Count); gives back what the list took (Add).</summary>
        public T Insert<T>(int index, T item)
        {
            InsertionIndex(index);
            T admitted = Admitted(item, atItsOwnPlace: false);
            object? added = Taken(admitted);
            List.Insert(index, added);
            ItemCounts.Added(_owner, added);
            return admitted;
        }

        /// <summary>
        /// `index` when it is a place to insert at (0 to Count), else
        /// ArgumentOutOfRangeException: for a member that checks the index
        /// before it makes what it inserts (a clone, an object read from a
        /// stream).
        /// </summary>
        public int InsertionIndex(int index) =>
            index >= 0 && index <= List.Count
                ? index
                : throw new ArgumentOutOfRangeException(nameof(index), index, $"The index must lie between 0 and {List.Count}.");

        /// <summary>
        /// Replaces the item at `index`: the list holds the new item before it
        /// lets the replaced one go, as an add and then a remove would, so an
        /// item that lay under the replaced one stays with the list when that
        /// leaves (Owners.Release). The item set again at its own place stays:
        /// it is not released, so nothing that refers into it goes.
        /// </summary>
        public void Set(int index, object? item)
        {
            CheckIndex(index, List.Count);
            Put(index, Admitted(item, atItsOwnPlace: ReferenceEquals(List[index], item)));
        }

        /// <summary>
        /// Replaces the items at `indexes` with `items`, one for one (a slice
        /// set from a managed list): every index is checked first, then each
        /// item is set in turn as Set sets it, each taken by what the list
        /// holds then (Admitted). A refused item fails the call, which then
        /// changes nothing (UndoLog).
        /// </summary>
        public void Set(IReadOnlyList<int> indexes, IReadOnlyList<object?> items)
        {
            foreach (int index in indexes)
                CheckIndex(index, List.Count);
            for (int k = 0; k < items.Count; k++)
                Set(indexes[k], items[k]);
        }

        private void Put(int index, object? admitted)
        {
            object? replaced = List[index];
            object? added = Taken(admitted);
            List[index] = added;
            ItemCounts.Replaced(_owner, replaced, added);
            if (!ReferenceEquals(replaced, added))
                Owners.Release(_owner, replaced);
        }

        /// <summary>`admitted`, which the deck has checked already (Admitted), as the list takes it among its items: adopted, taken in and noted.</summary>
        private object? Taken(object? admitted) =>
            References.Note(_owner, Owners.TakeAdmitted(_owner, StoredValues.Kept(admitted), asItem: true));

        /// <summary>
        /// What the list takes of `item`: the one rule of what a list admits,
        /// which every add, insert and item set asks before anything changes,
        /// whoever calls (the list's own members, Python's list members over
        /// it, the indexer and slice entries, the stand-in's own upkeep), and
        /// which no other place restates. No list holds None (a document
        /// holding one among a list's items is damaged), nor an object of
        /// another kind than its items' (the element of its item functions,
        /// or its ItemsOf mark: HeldTypes), nor one that holds the list
        /// (Holdable); each refused as the list's own add refuses it, naming
        /// the item as it does (ItemArgumentAttribute). A setting a closed
        /// deck outlived, or what lies under one (a colour operation of a
        /// closed deck's fill, an image operation of its picture), is taken
        /// as a copy, as a store takes such a setting (HandOver.OfAClosedDeck).
        /// Any other item is taken by what the list is. A list that owns
        /// what it is handed (ObjectRules.OwnsWhatItIsHanded: a text's
        /// paragraphs, a colour's operations, a project's references) holds
        /// each item once, and only its own: it takes an item that another
        /// holder owns as a copy of its own, whoever that holder is (another
        /// list of its deck, a list of no deck, one since replaced or set to
        /// None, another deck's), and the holder keeps its item
        /// (TakesACopy); one of its own items put at another place of it
        /// (`atItsOwnPlace` false: an add, an insert, a set at another index)
        /// it takes as a copy there, and the item stays where it stood
        /// (OwnsItem). A list that may hold one object twice
        /// ([SharedItems]), or that refers to items something else owns (a
        /// range's cells), takes either as itself. An item no holder owns
        /// (made in Python, removed) it takes as itself, and so does every
        /// list. Set at its own place, an item stays itself. Then the deck
        /// checks what the list takes (SameDeck, as the list's own add names
        /// its item): another presentation's object is refused with the
        /// advice for its kind, a copy taken of one by what the copy names
        /// (SameDeck.Cloned: a copy of another deck's paragraph brings the
        /// media of that deck it names along, and one linking a slide of it
        /// is refused, whichever way it comes in), a closed
        /// deck's part with the closed text, an object under one removed
        /// from its deck as removed; an item removed from a list is taken
        /// back, and anything lying in no deck is checked by what it brings.
        /// Gives back what the list takes: the item, or its copy.
        /// </summary>
        private T Admitted<T>(T item, bool atItsOwnPlace)
        {
            ItemArgumentAttribute argument = ObjectRules.ItemArgument(_owner.GetType());
            if (item is null)
                throw argument.None is string text ? new ArgumentNullException(argument.Parameter, text) : new ArgumentNullException(argument.Parameter);
            if (!HeldTypes.AdmitsItem(_owner.GetType(), item))
                throw new ArgumentException(
                    $"{Nouns.WithArticle(StandInTypes.KindName(_owner.GetType()))} holds {KindsHeld()}, not {Foreign(item)}.",
                    argument.Parameter);
            T admitted = item is StandInObject given && !atItsOwnPlace ? (T)(object)Copied(given) : item;
            Holdable(admitted);
            try
            {
                return SameDeck.Taken(_owner, admitted, asItem: true, handed: item);
            }
            catch (ArgumentException refused) when (SameDeck.HandedOver(refused, item) || SameDeck.HandedOver(refused, admitted))
            {
                throw SameDeck.Naming(refused, argument.Parameter);
            }
        }

        /// <summary>`given`, or the copy of it the list takes (Admitted).</summary>
        private StandInObject Copied(StandInObject given) =>
            HandOver.OfAClosedDeck(_owner, given) ? HandOver.CopyOf(given)
            : OwnsItem(given) || !ReferenceEquals(given.Owner, _owner) && TakesACopy(_owner, given) ? Make.Clone(given)
            : given;

        /// <summary>
        /// Whether `list` takes `item` as a copy of its own: the list owns
        /// what it is handed (ObjectRules.OwnsWhatItIsHanded) and the item has
        /// an owner, whoever that is (another list of its deck, a list of no
        /// deck, one since replaced or set to None, another deck's). An object
        /// lives in one place, and a file never names as an item's owner a
        /// holder that does not hold it. Asked by every way into such a list
        /// of an item another holder owns (Admitted; whether the list holds
        /// one of its own already, OwnsItem tells) and by the reader of a
        /// document that lists such an item again, in the list that owns it
        /// or in another of its kind (ObjectGraphReader.ListsOwnItems: what
        /// earlier builds wrote opens with each place its own).
        /// </summary>
        public static bool TakesACopy(StandInObject list, StandInObject item) =>
            item.Owner != null && ObjectRules.OwnsWhatItIsHanded(list.GetType());

        /// <summary>
        /// Whether `item` is one of the items this list owns and holds, and
        /// the list holds each of its items once (ListedOnce.Applies: not a
        /// [SharedItems] list, which holds what it is handed as it is, whoever
        /// owns it), asked without a walk of the list on any add: a list that
        /// owns its items is their owner while it holds them and lets go as
        /// it lets them go (Owners.Release), so an item owned elsewhere or by
        /// none is told by its owner at once. A list's own add makes what it
        /// adds with the list as its owner already, during the call
        /// (StandInObject.BornIn), so it is told by its birth; only one handed
        /// from before the call is looked up among the items (ItemCounts).
        /// </summary>
        private bool OwnsItem(StandInObject item) =>
            ReferenceEquals(item.Owner, _owner) && item.BornIn < UndoLog.Now &&
            Ostrel.StandIn.Library.ListedOnce.Applies(_owner.GetType()) && ItemCounts.Holds(_owner, item);

        // The kinds of item the list holds, named for a refusal: "IBehavior items".
        private string KindsHeld()
        {
            Type[] kinds = ObjectRules.ItemsOf(_owner.GetType()) is Type marked ? [marked] : HeldTypes.ItemKinds(_owner.GetType());
            return string.Join(" or ", Array.ConvertAll(kinds, kind => kind.Name)) + " items";
        }

        /// <summary>
        /// `item` when the list may hold it; refused with ArgumentException
        /// "The formula contains itself.", before anything changes, when the
        /// item holds the list already, directly or deeper (Containment), so
        /// that the list would lie in itself: every add, insert and item set
        /// takes its item through here. Asked where the list holds what it is
        /// handed (ObjectRules.SharesItems) or would own the item; a list that
        /// names an item another object owns refers to it and holds nothing
        /// of it. Only math nests so in this library: a block, a delimiter's
        /// arguments or a paragraph taking an element that holds it.
        /// </summary>
        public T Holdable<T>(T item) =>
            item is StandInObject taken && (taken.Owner == null || ObjectRules.SharesItems(_owner.GetType())) &&
            Containment.Contains(taken, _owner)
                ? throw new ArgumentException(ContainsItself)
                : item;

        private const string ContainsItself = "The formula contains itself.";

        /// <summary>
        /// `value` when it is one of the items, as T (the kind the member
        /// names); ArgumentNullException for null, else the refusal "The
        /// {T} is not an item of this collection." naming `parameter`.
        /// </summary>
        public T Member<T>(object? value, string parameter) where T : class
        {
            ArgumentNullException.ThrowIfNull(value, parameter);
            return value is T item && List.Contains(item) ? item : throw NotAnItem(typeof(T), parameter);
        }

        /// <summary>
        /// The items of the collection of type TCollection that owns `item`
        /// (its owner), for an item's own member: an item no such collection
        /// owns (removed already, or never added) is refused with
        /// InvalidOperationException "The {kind} is not an item of any
        /// collection.", {kind} its class. A collection that owns an item
        /// holds it: a removal releases what it removes (Owners.Release), and
        /// a document's reader gives no list as the owner of what it does
        /// not hold (ObjectGraphReader).
        /// </summary>
        public static ItemCollection OwningCollection<TCollection>(StandInObject item) where TCollection : StandInObject =>
            item.Owner is TCollection collection
                ? collection.Items
                : throw new InvalidOperationException($"The {item.GetType().Name} is not an item of any collection.");

        /// <summary>An item's own remove: takes `item` out of the collection of type TCollection that owns it (OwningCollection: refused otherwise).</summary>
        public static void RemoveOwn<TCollection>(StandInObject item) where TCollection : StandInObject =>
            OwningCollection<TCollection>(item).TryRemove(item);

        /// <summary>Removes `value`, one of the items (Member: refused otherwise).</summary>
        public void Remove<T>(object? value, string parameter) where T : class =>
            RemoveAt(List.IndexOf(Member<T>(value, parameter)));

        /// <summary>Removes `item`; false when it is not an item (for a member that answers so, and the stand-in's own upkeep).</summary>
        public bool TryRemove(object? item)
        {
            int index = List.IndexOf(item);
            if (index < 0)
                return false;
            RemoveAt(index);
            return true;
        }

        public void RemoveAt(int index)
        {
            object? item = List[CheckIndex(index, List.Count)];
            List.RemoveAt(index);
            ItemCounts.Removed(_owner, item);
            Owners.Release(_owner, item);
        }

        /// <summary>The index of `item`, -1 when it is not an item.</summary>
        public int IndexOf(object? item) => List.IndexOf(item);

        public bool Contains(object? item) => List.Contains(item);

        public void Clear()
        {
            object?[] cleared = List.ToArray();
            List.Clear(); // let go of all before the release asks whether the list still holds one
            foreach (object? item in cleared)
                Owners.Release(_owner, item);
        }

        /// <summary>Moves `item`, one of the items, to `index` (0 to Count - 1).</summary>
        public void Reorder(int index, object? item)
        {
            int from = IndexOfMember(item, nameof(item));
            CheckIndex(index, List.Count);
            List.RemoveAt(from);
            List.Insert(index, item);
        }

        /// <summary>
        /// Moves `items` (a managed array or list, or a Python list or
        /// sequence handed over), all of them items of type T and none twice,
        /// to stand in their order from `index` on. Every item is read and
        /// checked before anything moves.
        /// </summary>
        public void Reorder<T>(int index, object? items)
        {
            object?[] moved = Read(items, nameof(items));
            var seen = new HashSet<object>(ReferenceEqualityComparer.Instance);
            foreach (object? item in moved)
            {
                if (item is not T)
                    throw new ArgumentException(
                        $"Every item to reorder must be {Nouns.WithArticle(typeof(T))}; {Describe(item)} is not.", nameof(items));
                IndexOfMember(item, nameof(items));
                if (!seen.Add(item))
                    throw new ArgumentException("An item to reorder is named twice.", nameof(items));
            }
            if (index < 0 || index > List.Count - moved.Length)
                throw new ArgumentOutOfRangeException(nameof(index), index,
                    $"{moved.Length} items cannot stand from index {index} in a collection of {List.Count}.");
            List.RemoveAll(item => item != null && seen.Contains(item));
            List.InsertRange(index, moved);
        }

        /// <summary>A new array of the items, as T (the element type of the collection's array results).</summary>
        public T[] ToArray<T>()
        {
            var array = new T[List.Count];
            for (int k = 0; k < array.Length; k++)
                array[k] = (T)List[k]!;
            return array;
        }

        /// <summary>The items of type T, in order.</summary>
        public IEnumerable<T> OfType<T>()
        {
            foreach (object? item in List.ToArray())
            {
                if (item is T typed)
                    yield return typed;
            }
        }

        private int IndexOfMember(object? item, string parameter)
        {
            ArgumentNullException.ThrowIfNull(item, parameter);
            int index = List.IndexOf(item);
            return index >= 0 ? index : throw NotAnItem(item.GetType(), parameter);
        }

        private static ArgumentException NotAnItem(Type kind, string parameter) =>
            new($"The {kind.Name} is not an item of this collection.", parameter);

        /// <summary>Every value of an enumerable argument, read at once (a Python list's items are converted here).</summary>
        private static object?[] Read(object? items, string parameter)
        {
            if (items is not IEnumerable values)
                throw new ArgumentNullException(parameter, "The items are missing.");
            var read = new List<object?>();
            foreach (object? value in values)
                read.Add(value);
            return read.ToArray();
        }

        private static int CheckIndex(int index, int limit)
        {
            if (index < 0 || index >= limit)
                throw new ArgumentOutOfRangeException(nameof(index), index,
                    limit == 0 ? "The collection is empty." : $"The index must lie between 0 and {limit - 1}.");
            return index;
        }

        private static string Describe(object? item) => item == null ? "null" : "the " + item.GetType().Name;

        // An item of a kind the list does not hold, named for a refusal: "a Slide", "a String value".
        private static string Foreign(object item) =>
            item is StandInObject ? Nouns.WithArticle(StandInTypes.KindName(item.GetType())) : Nouns.WithArticle(item.GetType()) + " value";
    }
}
