using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The owner chain of stand-in objects. An object gets its owner when the
    /// stand-in makes it on a first read (the reader is the owner), when a
    /// store or an item list takes it while it has none (Adopt), when a
    /// document's list takes it from an owner in no document (Take), or when
    /// a document is read back. Back-references answer the first object of
    /// their type up the chain (FirstOf), so a shape's `slide` is the slide
    /// whose shape collection holds it, whatever wrapper type the read
    /// arrives on. The chain never loops: an object is not adopted by one of
    /// the objects it owns, and a document read back is refused when its
    /// owners would loop; so every walk up the chain ends, and none stops
    /// early.
    /// </summary>
    internal static class Owners
    {
        private static int s_changes;

        /// <summary>
        /// How many times an object has left an owner (removed, or given
        /// another), on any thread: a topmost owner noted before such a change
        /// may be another since. An object on its own taking an owner changes
        /// no other object's topmost owner but its own former one's.
        /// </summary>
        public static int Changes => Volatile.Read(ref s_changes);

        /// <summary>Notes that an object has left its owner (StandInObject.Owner).</summary>
        public static void Changed() => Interlocked.Increment(ref s_changes);

        /// <summary>
        /// `value` as `holder` takes it into its store, or into its items
        /// (`asItem`): checked to lie in the holder's presentation (SameDeck),
        /// adopted, and, when it lay in no document and `holder` lies in one,
        /// taken in (TakeIn); so is each object a list of values holds (a
        /// chart cell's value given as a Python list of portion formats made
        /// alone, one holding a link another owns).
        /// </summary>
        public static T Take<T>(StandInObject holder, T value, bool asItem) =>
            TakeAdmitted(holder, SameDeck.Taken(holder, value, asItem), asItem);

        /// <summary>`value` as Take takes it, once the deck has checked it (SameDeck.Taken: an item list's Admitted asks it first).</summary>
        public static T TakeAdmitted<T>(StandInObject holder, T value, bool asItem) =>
            Adopted(holder, value, asItem, takesBack: asItem);

        /// <summary>
        /// `value` as `holder` takes it into its store under `key`: as Take
        /// takes it, but a setting from elsewhere is kept as a copy of the
        /// holder's own (HandOver), which the deck checks in its place, one
        /// no object holds is checked as an object on its own and becomes
        /// one only once the deck took it, and a
        /// property whose kind is a list that holds what it is handed takes
        /// such a list back once it was let go, as such a list takes back an
        /// item (ObjectRules.HoldsAsList, LetGo).
        /// </summary>
        public static object? Store(StandInObject holder, PropertyKey key, object? value)
        {
            bool takesBack = ObjectRules.HoldsAsList(holder, key.Name, value);
            object? kept = HandOver.Kept(holder, key, value, out List<StandInObject>? asTheyAre);
            object? taken = SameDeck.Taken(holder, kept, asItem: takesBack, handed: value, asTheyAre);
            HandOver.OnTheirOwn(asTheyAre);
            return Adopted(holder, taken, asItem: false, takesBack);
        }

        /// <summary>`taken`, checked by the deck already, adopted (`takesBack`: an object removed too) and taken in as Take says.</summary>
        private static T Adopted<T>(StandInObject holder, T taken, bool asItem, bool takesBack)
        {
            if (taken is object?[] list && holder.Top.IsDocument)
            {
                List<StandInObject> outside = ValueLists.Objects(list).Where(held => !held.Top.IsDocument).ToList();
                Adopt(holder, taken, takesBack);
                foreach (StandInObject held in outside)
                    TakeIn(holder, held, asItem: false);
                return taken;
            }
            StandInObject? fromOutside = taken is StandInObject item && !item.Top.IsDocument ? item : null;
            Adopt(holder, taken, takesBack);
            if (fromOutside != null)
                TakeIn(holder, fromOutside, asItem);
            return taken;
        }

        /// <summary>
        /// A document owns what its lists hold: `item`, which lay in no
        /// document, taken by `holder`, which lies in one, into its items
        /// (`asItem`) or store, passes to it when it is such a list and the
        /// item's owner lies in no document (ItemOwners.TakesOver), and so
        /// does every object the item brings with it (References.Outward)
        /// that such a list under it holds, then what each of those brings in
        /// turn. The owner it leaves holds it still. Most objects taken own
        /// nothing and were owned by none: they cost no walk.
        /// </summary>
        private static void TakeIn(StandInObject holder, StandInObject item, bool asItem)
        {
            if (!holder.Top.IsDocument)
                return;
            if (!ReferenceEquals(item.Owner, holder))
            {
                if (!ItemOwners.TakesOver(holder, item, asItem))
                    return; // a list that refers to it, a value of the whole process
                References.PassOn(item, holder);
            }
            if (!item.HeldObjects().GetEnumerator().MoveNext())
                return;
            var brought = new Queue<StandInObject>();
            brought.Enqueue(item);
            while (brought.TryDequeue(out StandInObject? within))
            {
                foreach ((StandInObject list, StandInObject target) in References.Outward(within).ToList())
                {
                    if (ObjectRules.Holds(list, target) ? ItemOwners.TakesOver(list, target, asItem: true)
                            : Names(list, target) && ItemOwners.TakesOver(list, target, asItem: false))
                    {
                        References.PassOn(target, list);
                        brought.Enqueue(target);
                    }
                }
            }
        }

        /// <summary>Whether the store of `holder` names `target` as a value of its own.</summary>
        private static bool Names(StandInObject holder, StandInObject target)
        {
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, target))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Makes `owner` the owner of `value` when that is a stand-in object
        /// without one (and not `owner` itself or one of its owners), and of
        /// each such object a list of values holds (ValueLists), as a store
        /// takes it; gives `value` back. An object removed from its owner is
        /// taken back only where `takesBack` (into items, a collection adding
        /// it again; a list let go into a property of its kind, Store): any
        /// other store that names it refers to it, and the removed object
        /// stays on its own (a setting a store takes as it is is on its own
        /// again by then: HandOver.OnTheirOwn). A document is never
        /// adopted: it lies at the top
        /// of its own objects, and a value that names one refers to it; nor is
        /// a value of the whole process (OfTheProcess), which every deck
        /// names. What a
        /// document takes in so gets the identifiers it lacks
        /// (Identifiers.GiveUnder: a copy has none).
        /// </summary>
        public static T Adopt<T>(StandInObject owner, T value, bool takesBack)
        {
            if (value is StandInObject child)
                AdoptOne(owner, child, takesBack);
            else if (value is object?[] list)
            {
                foreach (StandInObject held in ValueLists.Objects(list))
                    AdoptOne(owner, held, takesBack: false);
            }
            return value;
        }

        private static void AdoptOne(StandInObject owner, StandInObject child, bool takesBack)
        {
            if (child.Owner == null && !child.IsDocument && child.Loose != Looseness.OfTheProcess &&
                (takesBack || child.Loose != Looseness.Removed) && ItemOwners.AsTheyAre.MayOwn(owner, child))
            {
                child.Owner = owner;
                child.Loose = Looseness.OnItsOwn;
                Identifiers.GiveUnder(child);
            }
        }

        /// <summary>
        /// Marks `value` as a value of the whole process (a static field's, a
        /// behaviour property named by its value), which no list or store
        /// adopts: every deck holds the same object, and none refuses it as
        /// another deck's. Gives `value` back.
        /// </summary>
        public static T OfTheProcess<T>(T value) where T : StandInObject
        {
            value.Loose = Looseness.OfTheProcess;
            return value;
        }

        /// <summary>
        /// Forgets `owner` as the owner of `value`, when it is and has let it
        /// go (an item removed from its collection, called once the value is
        /// out of the list or store): a list or store that holds it at another
        /// place too keeps it (ObjectRules.HoldsWhoeverOwns), another that
        /// holds it takes it over, and only a value that none holds any more
        /// leaves the document, and the references to it with it, as does one
        /// that only a holder outside the document takes (References.Removed).
        /// </summary>
        public static void Release(StandInObject owner, object? value)
        {
            if (value is StandInObject child && ReferenceEquals(child.Owner, owner) && !ObjectRules.HoldsWhoeverOwns(owner, child))
            {
                child.Owner = null;
                child.Loose = Looseness.Removed;
                References.Removed(child, owner.Top);
            }
        }

        /// <summary>
        /// Lets go of `replaced`, the value a set of property `key` of
        /// `holder` replaced, when the property's kind is a list that holds
        /// what it is handed: such a property holds its list as such a list
        /// holds its items (ObjectRules.HoldsAsList), and lets it go as such a
        /// list lets go of an item it replaces (Release): another holder of it
        /// takes it over (an effect given the behaviours of one set to None
        /// keeps them), else it leaves the document, and such a property takes
        /// it back as a list takes back an item (Store). Any other value
        /// replaced stays as it was.
        /// </summary>
        public static void LetGo(StandInObject holder, PropertyKey key, object? replaced)
        {
            if (replaced is not (StandInObject or object?[]))
                return; // a plain value, which holds no list: the most common set costs no walk
            foreach (StandInObject list in ObjectRules.ListsHeld(holder, key.Name, replaced).ToList())
                Release(holder, list);
        }

        /// <summary>Removes property `name` of `holder` and forgets `holder` as the owner of what it held.</summary>
        public static void Drop(StandInObject holder, string name)
        {
            if (holder.PropertyStore.Remove(name, out object? held))
                Release(holder, held);
        }

        /// <summary>
        /// The first object of type `target` up the owner chain of `start`:
        /// from `start` itself when `includeStart`, else from its owner; null
        /// when there is none.
        /// </summary>
        public static object? FirstOf(StandInObject start, Type target, bool includeStart)
        {
            for (StandInObject? current = includeStart ? start : start.Owner; current != null; current = current.Owner)
            {
                if (target.IsInstanceOfType(current))
                    return current;
            }
            return null;
        }

        /// <summary>The object at the top of the owner chain of `start` (`start` itself when it has no owner).</summary>
        public static StandInObject Root(StandInObject start)
        {
            StandInObject current = start;
            while (current.Owner != null)
                current = current.Owner;
            return current;
        }
    }
}
