using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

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
    /// list that stays still holds, which stays with that list, and such a
    /// list that a property of its kind still holds, which stays with that
    /// holder (Removed; StandIn/README.md: Lists). A store that held it reads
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
        /// owners were given after its values. An owner noted as a referrer of
        /// what it owns, while the document was read and the object lay where
        /// it was read (a chart cell owning the block its list of values
        /// lists, which a paragraph listed first), is forgotten as one, as a
        /// live owner is no referrer: once the owner left and a list that
        /// took the object over let it go, the removal would take the object
        /// out of the owner's list of values, which the deck before the save
        /// kept. (An owner that holds the object as a child of its own, a
        /// fraction its denominator, refers to it anyway once it passes on,
        /// ObjectRules.HoldsAsChild, and keeps it.) The objects under
        /// `root` are walked as Under walks them, outermost first, without a
        /// table of them all: an object is met only in the one object that
        /// owns it, so only the objects one holder owns are told apart from
        /// each other (a holder may hold one object twice).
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
                    else
                    {
                        if (target.Referrers != null)
                            DropReferrer(target, holder);
                        if (!ReferenceEquals(target, root) && Walks.FirstAmong(owned, ref many, target))
                            pending.Enqueue(target);
                    }
                }
            }
        }

        /// <summary>
        /// `removed` has left its owner (Owners.Release), which lay under
        /// `from` (a document, or an object on its own): first every object
        /// under it, itself included, that a list outside it holds
        /// (ObjectRules.Holds) passes to that list, with what lies under it,
        /// and stays (Takers), though what passes to a list outside the
        /// document leaves the document all the same (LeftTheDocument); then
        /// every reference from outside what is left to it goes, and a holder
        /// in what left that holds a list the document holds, as a list,
        /// holds a copy of its own of it instead (PartFrom). Only what leaves
        /// is walked.
        /// </summary>
        public static void Removed(StandInObject removed, StandInObject from)
        {
            if (Takers(removed, out List<StandInObject> leaving, out HashSet<StandInObject> inside) is { } owners)
            {
                foreach ((StandInObject target, StandInObject taker) in owners.Passed)
                    PassOn(target, taker);
                if (from.IsDocument)
                    LeftTheDocument(owners.Passed, from);
                if (removed.Owner != null)
                    return; // held elsewhere: it has not left at all
                leaving = Under(removed, out inside); // without what stays
            }
            List<StandInObject>? outside = null;
            foreach (StandInObject target in leaving)
            {
                if (target.Referrers == null)
                    continue;
                outside?.Clear();
                DropWhere(target, weak =>
                {
                    if (!weak.TryGetTarget(out StandInObject? holder))
                        return true;
                    if (inside.Contains(holder))
                        return false; // a reference that left with it, kept for a later removal
                    (outside ??= []).Add(holder);
                    return true;
                });
                foreach (StandInObject holder in outside ?? [])
                    Forget(holder, target);
            }
            if (from.IsDocument)
                PartFrom(leaving, inside);
        }

        /// <summary>
        /// Each holder among `leaving`, the objects that just left a document
        /// (`inside` as a set), that holds a list the document holds still as
        /// a list that holds what it is handed (an effect handed another's
        /// behaviours, or the effect that owned them and passed them on:
        /// HandOver.Apart), directly or in a list of values however deep (a
        /// chart cell's value: the rule of lists, ObjectRules.ListsHeld),
        /// holds a copy of its own of it from then on, owned by it, one for
        /// each such list wherever it holds it, and no longer refers to the
        /// document's list: no edit through what left reaches the document.
        /// </summary>
        private static void PartFrom(List<StandInObject> leaving, HashSet<StandInObject> inside)
        {
            List<(string Key, object? Value)>? held = null;
            Dictionary<StandInObject, StandInObject?>? copies = null;
            foreach (StandInObject holder in leaving)
            {
                held?.Clear();
                copies?.Clear();
                foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
                {
                    if (entry.Value is not (StandInObject or object?[]))
                        continue;
                    foreach (StandInObject list in ObjectRules.ListsHeld(holder, entry.Key, entry.Value))
                    {
                        if (inside.Contains(list) || !HandOver.Apart(holder, PropertyKey.For(entry.Key), list))
                            continue;
                        (copies ??= new(ReferenceEqualityComparer.Instance)).TryAdd(list, null);
                        if (held is not [.., (string last, _)] || last != entry.Key)
                            (held ??= []).Add((entry.Key, entry.Value));
                    }
                }
                if (copies is not { Count: > 0 })
                    continue;
                foreach (StandInObject list in copies.Keys.ToList())
                    copies[list] = Make.Clone(list);
                foreach ((string key, object? value) in held!)
                {
                    object? parted = value is object?[] values
                        ? ValueLists.Mapped(values, each => each is StandInObject one && copies.TryGetValue(one, out StandInObject? copy) ? copy : each)
                        : copies[(StandInObject)value!];
                    holder.PropertyStore[key] = Owners.Adopt(holder, parted, takesBack: false);
                }
                foreach (StandInObject list in copies.Keys)
                    DropReferrer(list, holder);
            }
        }

        /// <summary>
        /// What `passed` gave to a list outside `document` (a list that left
        /// with what was removed, or one in no document: ItemOwners chooses a
        /// list in the document first, so none there holds it), with what lies
        /// under it, has left the document as a removal makes an object leave:
        /// every reference to it from an object that lies in the document goes
        /// (a chart cell's value naming a block that only a slide removed and
        /// a block in no deck held), so that nothing the document keeps refers
        /// to what lies outside it.
        /// </summary>
        private static void LeftTheDocument(IReadOnlyDictionary<StandInObject, StandInObject> passed, StandInObject document)
        {
            var inDocument = new List<StandInObject>();
            foreach ((StandInObject target, StandInObject taker) in passed)
            {
                if (ReferenceEquals(taker.Top, document))
                    continue;
                foreach (StandInObject left in Under(target))
                {
                    if (left.Referrers is not { } referrers)
                        continue;
                    inDocument.Clear();
                    foreach (WeakReference<StandInObject> weak in Each(ref referrers))
                    {
                        if (weak.TryGetTarget(out StandInObject? holder) && ReferenceEquals(holder.Top, document) &&
                            !ObjectRules.HoldsWhoeverOwns(holder, left))
                            inDocument.Add(holder);
                    }
                    foreach (StandInObject holder in inDocument)
                    {
                        Forget(holder, left);
                        DropReferrer(left, holder);
                    }
                }
            }
        }

        /// <summary>
        /// Makes `taker`, a list that holds `target`, its owner: what a removal
        /// passes on (Removed), and what a document takes in from an owner in
        /// no document (Owners.Take). The owner it leaves, when that still
        /// holds it, refers to it from then on (PassedOn).
        /// </summary>
        public static void PassOn(StandInObject target, StandInObject taker)
        {
            StandInObject? gave = target.Owner;
            target.Owner = taker;
            target.Loose = Looseness.OnItsOwn;
            PassedOn(target, taker, gave != null && StillHolds(gave, target) ? gave : null);
        }

        /// <summary>
        /// Whether `gave`, which owned `target` until it passed on, holds it
        /// among its items (ObjectRules.Holds), or, being no such list, in its
        /// store (HoldsWhoeverOwns: a numerator, an effect's behaviours). An
        /// owner holds what it owns, so unless its store names `target` too,
        /// its items do: a list that gives up thousands of objects is asked
        /// without counting its items. (Were
        /// the rule broken, the answer would note a list that holds nothing as
        /// a referrer, which every question of referrers asks again.)
        /// </summary>
        private static bool StillHolds(StandInObject gave, StandInObject target)
        {
            if (!ObjectRules.SharesItems(gave.GetType()))
                return ObjectRules.HoldsWhoeverOwns(gave, target);
            foreach (KeyValuePair<string, object?> entry in gave.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, target) ||
                    entry.Value is object?[] list && ValueLists.Objects(list).Any(held => ReferenceEquals(held, target)))
                    return ObjectRules.Holds(gave, target);
            }
            return true;
        }

        /// <summary>
        /// Notes that `target` passed on to `taker` from `gave`, given when
        /// that still holds it: a list that gave it up and still holds it
        /// refers to it. The taker owns it now, as if it had taken it first,
        /// and so is no referrer of it: a note of the taker alone becomes the
        /// giver's, or goes, and a removal passing on many objects makes no
        /// new note for each.
        /// </summary>
        private static void PassedOn(StandInObject target, StandInObject taker, StandInObject? gave)
        {
            if (target.Referrers is WeakReference<StandInObject> one && one.TryGetTarget(out StandInObject? known) &&
                ReferenceEquals(known, taker))
            {
                UndoLog.ReferrerGone(target, one);
                target.Referrers = null;
            }
            if (gave != null)
                AddReferrer(target, gave, noted: true); // the undo gives `target` back to `gave`, which owns it again
        }

        /// <summary>
        /// What stays when `removed` leaves, as a removal keeps it and a
        /// document of chosen slides writes it (DocumentSubset): each object
        /// under it (outermost first) that a list holds which does not leave
        /// (one outside it, or one under an object that stays) passes to that
        /// list, and the objects under it stay under it: each is owned as
        /// ItemOwners.First chooses among the list that owns it, when that
        /// stays, and the lists that hold it and stay, so that what lies under
        /// an object passed to a list in no document passes to a list in a
        /// document that holds it. Changes nothing: gives the owners as they
        /// will be, or null when nothing passes on (Reckon), and the objects
        /// under `removed` (outermost first) as a list and a set.
        /// </summary>
        private static ItemOwners? Takers(StandInObject removed, out List<StandInObject> leaving, out HashSet<StandInObject> inside)
        {
            leaving = Under(removed, out inside);
            return Reckon(leaving, new Passing(inside, outside: null));
        }

        /// <summary>
        /// Takers, where what leaves is every object `leaves` tells with what
        /// lies under it (the slides a document of chosen slides leaves out),
        /// and is not walked whole. `held` gives the lists outside it that may
        /// take its objects: each pair an object under what leaves and a list
        /// in a document outside it that holds it, as they were met. Only the
        /// objects that may pass on are walked: those under the objects held,
        /// and, in turn, those under what a list among them holds that lies
        /// under what leaves; nothing else under what leaves has a list to
        /// pass to that stays. A list in no document is never asked: every
        /// object walked is held by a list the document writes, or lies under
        /// one that passes to such a list, and a list in a document is chosen
        /// before any in none (ItemOwners.Choose). Gives the objects walked too.
        /// </summary>
        public static ItemOwners? Takers(IReadOnlyList<(StandInObject Value, StandInObject Holder)> held,
                                         Func<StandInObject, bool> leaves, out HashSet<StandInObject> walked)
        {
            var outside = new Dictionary<StandInObject, List<StandInObject>>(ReferenceEqualityComparer.Instance);
            var reach = new Reach(leaves);
            foreach ((StandInObject value, StandInObject holder) in held)
            {
                if (!outside.TryGetValue(value, out List<StandInObject>? lists))
                    outside.Add(value, lists = new List<StandInObject>(1));
                if (!ListsOutside.Among(lists, holder))
                    lists.Add(holder);
                reach.Add(value);
            }
            reach.Close();
            walked = reach.Walked;
            return reach.Leaving() is { Count: > 0 } leaving
                ? Reckon(leaving, new Passing(walked, new ListsOutside(outside, reach.HeldWithin)))
                : null;
        }

        /// <summary>
        /// Gives the owners as they will be once what can pass on among
        /// `leaving` (outermost first) has (Takers); null when nothing does.
        /// Walked again while one more passes on and a list that holds an
        /// object was passed over for lying in what leaves, or an object that
        /// stayed passed to another list, since a list under what passed on
        /// may hold an object met before.
        /// </summary>
        private static ItemOwners? Reckon(List<StandInObject> leaving, Passing passing)
        {
            for (bool again = true; again;)
            {
                bool passed = false, moved = false;
                passing.PassedOver = false;
                for (int k = 0; k < leaving.Count; k++)
                {
                    StandInObject target = leaving[k];
                    StandInObject? owner = target.Owner is StandInObject own && passing.Stays(own) ? own : null;
                    if (owner != null)
                        passing.Below(target); // stays with what it lies under, unless another list takes it
                    if (target.Referrers is not { } referrers || passing.Taker(target, referrers, owner) is not StandInObject taker ||
                        passing.Owns(taker, target))
                        continue;
                    moved |= passing.Stays(target);
                    passing.Pass(target, taker, leaving.Count - k);
                    passed = true;
                }
                again = passed && (passing.PassedOver || moved);
            }
            return passing.Owners;
        }

        /// <summary>
        /// The objects under what leaves that may pass on, for a Takers that
        /// does not walk what leaves whole: under each object added, and
        /// under each object a list among them holds that lies under what
        /// leaves (Close).
        /// </summary>
        private sealed class Reach
        {
            private readonly Func<StandInObject, bool> _leaves;
            private readonly List<StandInObject> _roots = new(); // the objects added, and those held in turn
            private readonly List<StandInObject> _walked = new(); // under them, in the order walked

            public Reach(Func<StandInObject, bool> leaves) => _leaves = leaves;

            /// <summary>The objects walked so far.</summary>
            public HashSet<StandInObject> Walked { get; } = new(ReferenceEqualityComparer.Instance);

            /// <summary>The objects under what leaves that a list walked holds (Close), but as its owner.</summary>
            public HashSet<StandInObject> HeldWithin { get; } = new(ReferenceEqualityComparer.Instance);

            /// <summary>Walks what lies under `value`, unless it was walked already.</summary>
            public void Add(StandInObject value)
            {
                if (Walked.Contains(value))
                    return;
                _roots.Add(value);
                foreach (StandInObject under in Under(value))
                {
                    if (Walked.Add(under))
                        _walked.Add(under);
                }
            }

            /// <summary>
            /// Adds in turn what each list or store walked holds
            /// (ObjectRules.HoldsWhoeverOwns) that lies under what leaves: such
            /// a holder passes on with what it lies under, and may take it.
            /// </summary>
            public void Close()
            {
                for (int k = 0; k < _walked.Count; k++)
                {
                    StandInObject holder = _walked[k];
                    if (!ObjectRules.MayHoldWhoeverOwns(holder))
                        continue;
                    foreach (StandInObject value in holder.HeldObjects())
                    {
                        if (!ReferenceEquals(value.Owner, holder) && !HeldWithin.Contains(value) && ObjectRules.Shared(value) &&
                            ObjectRules.HoldsWhoeverOwns(holder, value) && Leaves(value))
                        {
                            HeldWithin.Add(value);
                            Add(value);
                        }
                    }
                }
            }

            /// <summary>
            /// The objects walked, outermost first: under each object added
            /// that lies under no other, in the order added.
            /// </summary>
            public List<StandInObject> Leaving()
            {
                var roots = new HashSet<StandInObject>(_roots, ReferenceEqualityComparer.Instance);
                List<StandInObject> outermost = _roots.Where(root => !UnderAnother(root, roots)).ToList();
                return outermost.Count == _roots.Count ? _walked : outermost.SelectMany(Under).ToList();
            }

            /// <summary>Whether `value` lies under what leaves.</summary>
            private bool Leaves(StandInObject value)
            {
                for (StandInObject? current = value; current != null; current = current.Owner)
                {
                    if (_leaves(current))
                        return true;
                }
                return false;
            }

            /// <summary>Whether `root` lies under another of `roots` (below what leaves).</summary>
            private bool UnderAnother(StandInObject root, HashSet<StandInObject> roots)
            {
                for (StandInObject? current = root.Owner; current != null && !_leaves(current); current = current.Owner)
                {
                    if (roots.Contains(current))
                        return true;
                }
                return false;
            }
        }

        /// <summary>
        /// The reckoning of one Takers: the owners as they will be, what lies
        /// under an object that passes on and stays with it, and the top of
        /// each list outside what leaves that was asked.
        /// </summary>
        private sealed class Passing
        {
            private readonly HashSet<StandInObject> _walked;
            private readonly ListsOutside? _outside;
            private HashSet<StandInObject>? _below; // what lies under an object that passes on
            private Dictionary<StandInObject, StandInObject?>? _tops; // TopOutside, by list

            /// <param name="walked">The objects under what leaves that were walked: all that may pass on.</param>
            /// <param name="outside">
            /// The lists outside what leaves, when `walked` is not all that
            /// leaves (null: it is, as for a removal).
            /// </param>
            public Passing(HashSet<StandInObject> walked, ListsOutside? outside)
            {
                _walked = walked;
                _outside = outside;
            }

            /// <summary>The owners as they will be once the objects noted so far pass on; null while none does.</summary>
            public ItemOwners? Owners { get; private set; }

            /// <summary>Set when a list that holds an object asked for lies in what leaves (and may stay later).</summary>
            public bool PassedOver { get; set; }

            /// <summary>Whether `value` passes on, or lies under an object that does.</summary>
            public bool Stays(StandInObject value) =>
                Owners != null && Owners.Passed.ContainsKey(value) || _below != null && _below.Contains(value);

            /// <summary>Notes `value` as lying under an object that passes on.</summary>
            public void Below(StandInObject value) =>
                (_below ??= new HashSet<StandInObject>(ReferenceEqualityComparer.Instance)).Add(value);

            /// <summary>Whether `list` owns `value`, as the owners will be once the objects noted so far pass on.</summary>
            public bool Owns(StandInObject list, StandInObject value) =>
                ReferenceEquals((Owners ?? ItemOwners.AsTheyAre).OwnerOf(value), list);

            /// <summary>
            /// Notes that `target` passes on to `taker`, or stays with its own
            /// owner again (ItemOwners.PassOn); `more` bounds how many objects
            /// may yet pass on.
            /// </summary>
            public void Pass(StandInObject target, StandInObject taker, int more) =>
                (Owners ??= new ItemOwners(more)).PassOn(target, taker);

            /// <summary>
            /// The list that takes `target` (ItemOwners.First, one list at a
            /// time, of `owner`, the list that owns it when that stays, then
            /// those among `referrers` that hold it and stay: each lies outside
            /// what leaves, or under an object that passes on, never under
            /// `target`, which it would hold in itself: every one may own it),
            /// in the order they took it; null when none does. The referrers
            /// of an object no such list may hold (ObjectRules.Shared: a slide
            /// its links) are not read, nor those of one that one list outside
            /// what leaves alone may take (ListsOutside.Of: of every slide's
            /// formula that holds one block, the one the document writes).
            /// </summary>
            public StandInObject? Taker(StandInObject target, object referrers, StandInObject? owner)
            {
                StandInObject? taker = null;
                if (owner != null && ItemOwners.Choose(ref taker, owner, (Owners ?? ItemOwners.AsTheyAre).TopOf(owner).IsDocument) ||
                    !ObjectRules.Shared(target))
                    return taker;
                List<StandInObject>? outside = null;
                if (_outside != null && _outside.Of(target, out outside) is StandInObject only)
                    return only;
                foreach (WeakReference<StandInObject> weak in Each(ref referrers))
                {
                    if (!weak.TryGetTarget(out StandInObject? holder))
                        continue;
                    bool inside = _outside == null ? _walked.Contains(holder) : !ListsOutside.Among(outside, holder);
                    if (inside && !_walked.Contains(holder) || // one in what leaves that was not walked stays with it; one in no document is no taker
                        !ObjectRules.HoldsWhoeverOwns(holder, target))
                        continue;
                    StandInObject? top = inside ? null : TopOutside(holder);
                    if (top == null)
                    {
                        if (inside && !UnderAny(holder))
                        {
                            PassedOver = true;
                            continue;
                        }
                        top = (Owners ?? ItemOwners.AsTheyAre).TopOf(holder);
                    }
                    if (ItemOwners.Choose(ref taker, holder, top.IsDocument))
                        break;
                }
                return taker;
            }

            /// <summary>
            /// The top of the owner chain of `holder` when nothing on that
            /// chain leaves, else null; found once per holder (for one outside
            /// what leaves, when that was not walked whole: its top). Such a
            /// chain stays as it is whatever passes on, and what leaves lies
            /// above none of it: a list outside what leaves that holds many of
            /// its objects is walked up once, not once for each.
            /// </summary>
            private StandInObject? TopOutside(StandInObject holder)
            {
                if (_outside != null)
                    return holder.Top;
                _tops ??= new Dictionary<StandInObject, StandInObject?>(ReferenceEqualityComparer.Instance);
                if (_tops.TryGetValue(holder, out StandInObject? known))
                    return known;
                StandInObject? top = holder;
                for (StandInObject? current = holder; current != null; current = current.Owner)
                {
                    if (_walked.Contains(current))
                    {
                        top = null;
                        break;
                    }
                    top = current;
                }
                _tops.Add(holder, top);
                return top;
            }

            /// <summary>Whether `holder` passes on or lies under an object that does (Stays).</summary>
            private bool UnderAny(StandInObject holder)
            {
                for (StandInObject? current = holder; current != null; current = current.Owner)
                {
                    if (Stays(current))
                        return true;
                }
                return false;
            }
        }

        /// <summary>
        /// The lists outside what leaves that may take its objects, for a
        /// Takers that does not walk what leaves whole: those a caller met
        /// holding each object, lists in a document.
        /// </summary>
        private sealed class ListsOutside
        {
            private readonly Dictionary<StandInObject, List<StandInObject>> _met;
            private readonly HashSet<StandInObject> _heldWithin;

            /// <param name="met">The lists in a document outside what leaves that hold each object.</param>
            /// <param name="heldWithin">The objects that lists walked under what leaves hold.</param>
            public ListsOutside(Dictionary<StandInObject, List<StandInObject>> met, HashSet<StandInObject> heldWithin)
            {
                _met = met;
                _heldWithin = heldWithin;
            }

            /// <summary>
            /// The lists in a document outside what leaves that hold `target`
            /// (`lists`, null for none); and the one that takes it when it is
            /// the only one and no list under what leaves holds it: else null,
            /// and the order the lists took it in chooses.
            /// </summary>
            public StandInObject? Of(StandInObject target, out List<StandInObject>? lists) =>
                _met.TryGetValue(target, out lists) && lists.Count == 1 && !_heldWithin.Contains(target) ? lists[0] : null;

            /// <summary>Whether `list` is one of `lists`.</summary>
            public static bool Among(List<StandInObject>? lists, StandInObject list) =>
                lists != null && lists.Exists(each => ReferenceEquals(each, list));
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
            ItemList items = holder.ItemList;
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
        ///
        /// A referrer is upkeep, whoever notes it: a read that lists a
        /// section's slides, a link made for a slide, a store that takes an
        /// object owned elsewhere. It holds no deck and is never refused, and
        /// it is not noted for an undo, since a referrer that no longer holds
        /// its object is passed over by every question of referrers
        /// (ObjectRules.HoldsWhoeverOwns), as one a later write let go of is.
        /// Only a removal that passes an object on (`noted`: PassedOn) notes
        /// the referrer it adds, since its undo makes the referrer the owner
        /// again, and a live owner is no referrer. What a removal takes out
        /// it notes too (DropWhere): each reference by itself, so that an
        /// undo puts back those very ones and takes out those it added,
        /// leaving whatever other calls noted meanwhile.
        /// </summary>
        private static void AddReferrer(StandInObject target, StandInObject holder, bool noted = false)
        {
            switch (target.Referrers)
            {
                case null:
                    target.Referrers = Added(target, new WeakReference<StandInObject>(holder), noted);
                    return;
                case WeakReference<StandInObject> one:
                    if (!one.TryGetTarget(out StandInObject? known))
                        target.Referrers = Added(target, new WeakReference<StandInObject>(holder), noted); // a new one, so that an undo takes out only what it added
                    else if (!ReferenceEquals(known, holder))
                        target.Referrers = new List<WeakReference<StandInObject>>(2) { one, Added(target, new(holder), noted) };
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
                    referrers.RemoveAll(weak => !weak.TryGetTarget(out StandInObject? known) || !alive.Add(known)); // upkeep: none of these tells anything
                    referrers.Capacity = Math.Max(referrers.Capacity, 2 * (referrers.Count + 1));
                }
            }
            referrers.Add(Added(target, new WeakReference<StandInObject>(holder), noted));
        }

        /// <summary>`weak`, to be added to the referrers of `target`, noted for an undo when `noted`.</summary>
        private static WeakReference<StandInObject> Added(StandInObject target, WeakReference<StandInObject> weak, bool noted)
        {
            if (noted)
                UndoLog.ReferrerAdded(target, weak);
            return weak;
        }

        private const int ShortList = 8;

        /// <summary>Forgets `holder` as a referrer of `target`.</summary>
        private static void DropReferrer(StandInObject target, StandInObject holder) =>
            DropWhere(target, weak => weak.TryGetTarget(out StandInObject? known) && ReferenceEquals(known, holder));

        /// <summary>Takes out of the referrers of `target` those `match` finds, each noted for an undo (UndoLog.RemoveReferrers).</summary>
        private static void DropWhere(StandInObject target, Predicate<WeakReference<StandInObject>> match)
        {
            switch (target.Referrers)
            {
                case WeakReference<StandInObject> one when match(one):
                    UndoLog.ReferrerGone(target, one);
                    target.Referrers = null;
                    break;
                case List<WeakReference<StandInObject>> many:
                    UndoLog.RemoveReferrers(target, many, match);
                    if (many.Count == 0)
                        target.Referrers = null;
                    break;
            }
        }

        /// <summary>Takes `weak` out of the referrers of `target`, wherever it stands (the undo of a noted add).</summary>
        internal static void TakeOut(StandInObject target, WeakReference<StandInObject> weak)
        {
            switch (target.Referrers)
            {
                case WeakReference<StandInObject> one when ReferenceEquals(one, weak):
                    target.Referrers = null;
                    break;
                case List<WeakReference<StandInObject>> many:
                    int at = many.FindIndex(each => ReferenceEquals(each, weak));
                    if (at >= 0)
                        many.RemoveAt(at);
                    if (many.Count == 0)
                        target.Referrers = null;
                    break;
            }
        }

        /// <summary>Puts `weak` back among the referrers of `target`, at `place` as far as they reach (the undo of a noted removal).</summary>
        internal static void PutBack(StandInObject target, WeakReference<StandInObject> weak, int place)
        {
            switch (target.Referrers)
            {
                case null:
                    target.Referrers = weak;
                    break;
                case WeakReference<StandInObject> one:
                    target.Referrers = place == 0
                        ? new List<WeakReference<StandInObject>>(2) { weak, one }
                        : new List<WeakReference<StandInObject>>(2) { one, weak };
                    break;
                case List<WeakReference<StandInObject>> many:
                    many.Insert(Math.Min(place, many.Count), weak);
                    break;
            }
        }

        /// <summary>
        /// The referrers kept in StandInObject.Referrers (`referrers`: one, or
        /// a list), read in place without allocating: a removal reads those of
        /// every object it walks.
        /// </summary>
        internal static ReadOnlySpan<WeakReference<StandInObject>> Each(ref object referrers) =>
            referrers is List<WeakReference<StandInObject>> many
                ? CollectionsMarshal.AsSpan(many)
                : new ReadOnlySpan<WeakReference<StandInObject>>(ref Unsafe.As<object, WeakReference<StandInObject>>(ref referrers));

        /// <summary>How many referrers `referrers` keeps (Each), for a walk that reads them one at a time between steps of another.</summary>
        internal static int CountOf(object referrers) => referrers is List<WeakReference<StandInObject>> many ? many.Count : 1;

        /// <summary>The referrer at `k` of `referrers` (CountOf).</summary>
        internal static WeakReference<StandInObject> ReferrerAt(object referrers, int k) =>
            referrers is List<WeakReference<StandInObject>> many ? many[k] : (WeakReference<StandInObject>)referrers;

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
