using System;
using System.Collections.Generic;
using System.Linq;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// References between the objects of a document: a value in an object's
    /// store or items, or in a list of values held there (ValueLists), that
    /// another object owns (a reply's parent comment, a link's target slide,
    /// an effect's shape, a slide's layout, a section's first slide, a shape
    /// in a chart cell's list of values). Every referenced object keeps,
    /// weakly, the objects that refer to it (StandInObject.Referrers): a
    /// store or an item list notes
    /// each object it takes that is owned elsewhere, and a document read back
    /// is indexed once its owners are known (IndexDocument).
    ///
    /// The one rule: when an object leaves its owner (removed from its
    /// collection, dropped from a store), every reference from outside it to
    /// it or to anything under it goes at once, but for what a [SharedItems]
    /// list that stays still holds, which stays with that list (Removed;
    /// StandIn/README.md: Lists). A store that held it reads
    /// null from then on (a back-reference its owner chain again), an item
    /// list or a list of values no longer lists it, and an object
    /// marked to go with its target (RemovedWithTargetAttribute: a link to a
    /// removed slide, an effect on a removed shape) leaves its own owner,
    /// which applies the rule to it in turn. So nothing the document keeps
    /// refers to a removed object, and no save can write one back.
    /// </summary>
    internal static class References
    {
        /// <summary>
        /// Notes that `holder` keeps `value` when `value` is an object owned
        /// elsewhere, or a list of values holding such objects (each noted);
        /// gives `value` back.
        /// </summary>
        public static T Note<T>(StandInObject holder, T value)
        {
            if (value is StandInObject target)
                NoteOne(holder, target);
            else if (value is object?[] list)
            {
                foreach (StandInObject held in ValueLists.Objects(list))
                    NoteOne(holder, held);
            }
            return value;
        }

        private static void NoteOne(StandInObject holder, StandInObject target)
        {
            if (target.Owner != null && !ReferenceEquals(target.Owner, holder) && !ReferenceEquals(target, holder))
                AddReferrer(target, holder);
        }

        /// <summary>
        /// Notes every reference held under `root`: for a document whose
        /// owners were given after its values. The objects under `root` are
        /// walked as Under walks them, outermost first, without a table of
        /// them all: an object is met only in the one object that owns it, so
        /// only the objects one holder owns are told apart from each other
        /// (a holder may hold one object twice).
        /// </summary>
        public static void IndexDocument(StandInObject root)
        {
            var pending = new Queue<StandInObject>();
            pending.Enqueue(root);
            var owned = new List<StandInObject>();
            while (pending.TryDequeue(out StandInObject? holder))
            {
                owned.Clear();
                HashSet<StandInObject>? many = null; // the objects owned, once they are too many to search in order
                foreach (StandInObject target in holder.HeldObjects())
                {
                    if (ReferenceEquals(target, holder))
                        continue;
                    if (!ReferenceEquals(target.Owner, holder))
                        AddReferrer(target, holder);
                    else if (!ReferenceEquals(target, root) && Walks.FirstAmong(owned, ref many, target))
                        pending.Enqueue(target);
                }
            }
        }

        /// <summary>
        /// `removed` has left its owner (Owners.Release): first every object
        /// under it, itself included, that a list outside it holds
        /// (ObjectRules.Holds) passes to that list, with what lies under it,
        /// and stays (Takers); then every reference from outside what is left
        /// to it goes. Only what leaves is walked.
        /// </summary>
        public static void Removed(StandInObject removed)
        {
            if (Takers([removed], out List<StandInObject> leaving, out HashSet<StandInObject> inside) is { } owners)
            {
                foreach ((StandInObject target, StandInObject taker) in owners.Passed)
                {
                    StandInObject? gave = target.Owner;
                    target.Owner = taker;
                    target.Loose = Looseness.OnItsOwn;
                    if (gave != null && ObjectRules.Holds(gave, target))
                        AddReferrer(target, gave); // a list that gave it up and still holds it refers to it
                }
                if (removed.Owner != null)
                    return; // held elsewhere: it has not left at all
                leaving = Under(removed, out inside); // without what stays
            }
            foreach (StandInObject target in leaving)
            {
                if (target.Referrers is not { } referrers)
                    continue;
                target.Referrers = null;
                foreach (WeakReference<StandInObject> weak in Each(referrers))
                {
                    if (!weak.TryGetTarget(out StandInObject? holder))
                        continue;
                    if (inside.Contains(holder))
                        Append(target, weak); // a reference that left with it, kept for a later removal
                    else
                        Forget(holder, target);
                }
            }
        }

        /// <summary>
        /// What stays when `roots` leave, as a removal keeps it and a document
        /// of chosen slides writes it (DocumentSubset): each object under them
        /// (outermost first) that a list holds which does not leave (one
        /// outside them, or one under an object that stays) passes to that
        /// list (ItemOwners.First), and the objects under it stay under it.
        /// Changes nothing: gives the owners as they will be, or null when
        /// nothing passes on. Walked again while one more passes on, since a
        /// list under it may hold an object met before.
        /// </summary>
        public static ItemOwners? Takers(IReadOnlyList<StandInObject> roots) =>
            roots.Count == 0 ? null : Takers(roots, out _, out _);

        /// <summary>Takers(roots), and the objects under `roots` (outermost first) as a list and a set.</summary>
        private static ItemOwners? Takers(IReadOnlyList<StandInObject> roots, out List<StandInObject> leaving,
                                          out HashSet<StandInObject> inside)
        {
            leaving = Under(roots[0], out inside);
            for (int k = 1; k < roots.Count; k++)
            {
                foreach (StandInObject under in Under(roots[k]))
                {
                    if (inside.Add(under))
                        leaving.Add(under);
                }
            }
            ItemOwners? owners = null;
            HashSet<StandInObject>? kept = null; // what passes on and what lies under it
            for (bool passed = true; passed;)
            {
                passed = false;
                foreach (StandInObject target in leaving)
                {
                    if (kept != null && kept.Contains(target))
                        continue;
                    if (kept != null && target.Owner is StandInObject owner && kept.Contains(owner))
                    {
                        kept.Add(target); // stays with what it lies under
                        continue;
                    }
                    if (target.Referrers is not { } referrers ||
                        Taker(target, referrers, inside, kept, owners ?? ItemOwners.AsTheyAre) is not StandInObject taker)
                        continue;
                    (owners ??= new ItemOwners()).PassOn(target, taker);
                    (kept ??= new HashSet<StandInObject>(ReferenceEqualityComparer.Instance)).Add(target);
                    passed = true;
                }
            }
            return owners;
        }

        /// <summary>
        /// The list among `referrers` that takes `target` (ItemOwners.First
        /// of those that hold it and stay); null when none does. `owners` are
        /// the owners as the objects passed on so far will have them.
        /// </summary>
        private static StandInObject? Taker(StandInObject target, object referrers, HashSet<StandInObject> inside,
                                            HashSet<StandInObject>? kept, ItemOwners owners) =>
            owners.First(Holders(target, referrers, inside, kept));

        /// <summary>
        /// The referrers of `target`, in the order they took it, that hold it
        /// and stay: each lies outside what leaves, or under an object that
        /// passes on and so above `target` (which would stay with it
        /// otherwise), never under it: every one may own it.
        /// </summary>
        private static IEnumerable<StandInObject> Holders(StandInObject target, object referrers, HashSet<StandInObject> inside,
                                                          HashSet<StandInObject>? kept)
        {
            foreach (WeakReference<StandInObject> weak in Each(referrers))
            {
                if (weak.TryGetTarget(out StandInObject? holder) && ObjectRules.Holds(holder, target) &&
                    (!inside.Contains(holder) || UnderAny(holder, kept)))
                    yield return holder;
            }
        }

        /// <summary>Whether `holder` is one of `kept` or lies under one.</summary>
        private static bool UnderAny(StandInObject holder, HashSet<StandInObject>? kept)
        {
            if (kept == null)
                return false;
            for (StandInObject? current = holder; current != null; current = current.Owner)
            {
                if (kept.Contains(current))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Every reference held under `root` (by it or an object under it) to
        /// an object that is not under it, as (holder, target) pairs: what a
        /// copy or an object on its own brings with it into a document.
        /// </summary>
        public static IReadOnlyList<(StandInObject Holder, StandInObject Target)> Outward(StandInObject root)
        {
            var outward = new List<(StandInObject, StandInObject)>();
            foreach (StandInObject holder in Under(root, out HashSet<StandInObject> inside))
            {
                foreach (StandInObject target in holder.HeldObjects())
                {
                    if (!inside.Contains(target))
                        outward.Add((holder, target));
                }
            }
            return outward;
        }

        /// <summary>
        /// Makes `holder` no longer refer to `target`: out of its items and
        /// its lists of values, cleared in its store; a holder that goes with
        /// that reference leaves its owner first. Removal does this for every
        /// reference to what left; a copy taken into another document
        /// (SameDeck) for each of its references that the document does not
        /// hold.
        /// </summary>
        public static void Forget(StandInObject holder, StandInObject target)
        {
            string[] keys = holder.PropertyStore.Where(entry => ReferenceEquals(entry.Value, target)).Select(entry => entry.Key).ToArray();
            IReadOnlySet<string> vital = ObjectRules.RemovedWithTargetOf(holder.GetType());
            if (holder.Owner is StandInObject owner && keys.Any(vital.Contains))
                Leave(owner, holder);
            foreach (string key in keys)
                Clear(holder, key);
            ValueLists.Rewrite(holder, list => ValueLists.Without(list, target));
            if (!ReferenceEquals(target.Owner, holder))
                holder.ItemList.RemoveAll(item => ReferenceEquals(item, target));
        }

        /// <summary>
        /// Makes `holder` refer to `replacement` wherever it referred to
        /// `target` (its store, its items and its lists of values): a copy
        /// taken into another document that brings what it refers to along.
        /// </summary>
        public static void Retarget(StandInObject holder, StandInObject target, StandInObject replacement)
        {
            string[] keys = holder.PropertyStore.Where(entry => ReferenceEquals(entry.Value, target)).Select(entry => entry.Key).ToArray();
            foreach (string key in keys)
                holder.PropertyStore[key] = Note(holder, replacement);
            ValueLists.Rewrite(holder, list => ValueLists.Mapped(list, value => ReferenceEquals(value, target) ? replacement : value));
            List<object?> items = holder.ItemList;
            for (int k = 0; k < items.Count; k++)
            {
                if (ReferenceEquals(items[k], target))
                    items[k] = Note(holder, replacement);
            }
        }

        /// <summary>
        /// Clears property `key` of `holder`: a back-reference answers its
        /// owner chain again (a layout set on another master follows its own
        /// again), any other property reads null.
        /// </summary>
        private static void Clear(StandInObject holder, string key)
        {
            if (ForgottenKey(holder, key))
                holder.PropertyStore.Remove(key);
            else
                holder.PropertyStore[key] = null;
        }

        /// <summary>Whether a removal takes property `key` of `holder` away (a back-reference), rather than making it read null.</summary>
        public static bool ForgottenKey(StandInObject holder, string key) =>
            ObjectRules.Property(holder.GetType(), key).Unstored == UnstoredRead.BackReference;

        /// <summary>Takes `child` out of the items, the store or the lists of values of `owner`, whichever holds it.</summary>
        private static void Leave(StandInObject owner, StandInObject child)
        {
            if (owner.Items.TryRemove(child))
                return;
            foreach (string key in owner.PropertyStore.Where(entry => ReferenceEquals(entry.Value, child)).Select(entry => entry.Key).ToArray())
                owner.PropertyStore[key] = null;
            ValueLists.Rewrite(owner, list => ValueLists.Without(list, child));
            Owners.Release(owner, child);
        }

        /// <summary>
        /// Notes `holder` among the referrers of `target`, once. Most objects
        /// have one referrer, kept as it is; a short list is searched; a long
        /// one only for the holder noted last, and is rid of its collected and
        /// repeated holders whenever it is full, then left room for as many
        /// again: so noting takes constant time on average however many
        /// objects refer to one (every slide to its layout, every link to a
        /// slide), and the list stays within twice the holders alive.
        /// </summary>
        private static void AddReferrer(StandInObject target, StandInObject holder)
        {
            switch (target.Referrers)
            {
                case null:
                    target.Referrers = new WeakReference<StandInObject>(holder);
                    return;
                case WeakReference<StandInObject> one:
                    if (!one.TryGetTarget(out StandInObject? known))
                        one.SetTarget(holder);
                    else if (!ReferenceEquals(known, holder))
                        target.Referrers = new List<WeakReference<StandInObject>>(2) { one, new(holder) };
                    return;
            }
            var referrers = (List<WeakReference<StandInObject>>)target.Referrers;
            if (referrers.Count < ShortList)
            {
                foreach (WeakReference<StandInObject> weak in referrers)
                {
                    if (weak.TryGetTarget(out StandInObject? known) && ReferenceEquals(known, holder))
                        return;
                }
            }
            else
            {
                if (referrers[^1].TryGetTarget(out StandInObject? last) && ReferenceEquals(last, holder))
                    return;
                if (referrers.Count == referrers.Capacity)
                {
                    var alive = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { holder };
                    referrers.RemoveAll(weak => !weak.TryGetTarget(out StandInObject? known) || !alive.Add(known));
                    referrers.Capacity = Math.Max(referrers.Capacity, 2 * (referrers.Count + 1));
                }
            }
            referrers.Add(new WeakReference<StandInObject>(holder));
        }

        private const int ShortList = 8;

        /// <summary>The referrers kept in StandInObject.Referrers: none, one, or a list.</summary>
        internal static IReadOnlyList<WeakReference<StandInObject>> Each(object referrers) =>
            referrers as List<WeakReference<StandInObject>> ?? [(WeakReference<StandInObject>)referrers];

        /// <summary>Adds a referrer as it is, without looking for it first.</summary>
        private static void Append(StandInObject target, WeakReference<StandInObject> weak)
        {
            switch (target.Referrers)
            {
                case null:
                    target.Referrers = weak;
                    break;
                case WeakReference<StandInObject> one:
                    target.Referrers = new List<WeakReference<StandInObject>>(2) { one, weak };
                    break;
                case List<WeakReference<StandInObject>> many:
                    many.Add(weak);
                    break;
            }
        }

        /// <summary>`root` and every object under it (owned by it, or by one of those), each once, without recursion.</summary>
        public static List<StandInObject> Under(StandInObject root) => Under(root, out _);

        /// <summary>Under(root), and the same objects as a set, so that whether an object left with `root` is one lookup.</summary>
        private static List<StandInObject> Under(StandInObject root, out HashSet<StandInObject> seen)
        {
            var found = new List<StandInObject> { root };
            seen = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { root };
            for (int next = 0; next < found.Count; next++)
            {
                StandInObject current = found[next];
                foreach (StandInObject child in current.HeldObjects())
                {
                    if (ReferenceEquals(child.Owner, current) && seen.Add(child))
                        found.Add(child);
                }
            }
            return found;
        }
    }
}
