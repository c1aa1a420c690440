using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The kinds of owner each object of a read may have, one rule from what
    /// the API says of where its objects lie. A child of an object's own
    /// (UnstoredChildren.OwnChildren: a paragraph's portions, a
    /// presentation's masters) belongs to that object; one it has only
    /// sometimes (OptionalObject: a shape's placeholder, a section's first
    /// slide) to it or to another object that holds it too (a link the slide
    /// it targets). An object that lists of its kind hold among their items
    /// (HeldTypes: a slide its slide list; a layout its master's layouts and
    /// the presentation's) lies in one of them, the one under which its
    /// back-references find the most of what they name (a layout's master:
    /// its master's list, not the presentation's); where a list and a child's
    /// holder hold it, the list, unless the holder makes it on a first read
    /// (a data point its label, which the series' labels list too). A list
    /// that holds what it is handed (ObjectRules.SharesItems) places nothing:
    /// what it holds belongs to whichever object took it first and holds it,
    /// a fraction the numerator a block lists too, never to one that does not
    /// hold it (a tag list). Any other object may be owned by one that holds
    /// it, or by one named that does not (a workbook the cell collections it
    /// made; GiveNamedOwners checks those). A child of an object's own that
    /// only a first read makes is that object's alone: one that another object
    /// holds as such a child too (a notes slide's shapes given as a reference
    /// to the master's) is noted (HeldTwice). So a section whose
    /// first slide's node names no owner does not own the slide, nor does a
    /// chart cell that names itself the owner of a paragraph's portions. The
    /// places are found once over the objects read, in time linear in what
    /// they hold.
    /// </summary>
    internal sealed class OwnerKinds
    {
        private readonly Dictionary<StandInObject, (StandInObject Holder, string Property)> _childOf = new(ReferenceEqualityComparer.Instance);
        private readonly Dictionary<StandInObject, object> _listedIn = new(ReferenceEqualityComparer.Instance); // a list, or a List of them in the order read
        private readonly Dictionary<StandInObject, object> _sharedIn = new(ReferenceEqualityComparer.Instance); // the lists that hold what they are handed to hold it, as _listedIn
        private readonly List<(StandInObject Child, StandInObject Holder, string Property)> _heldTwice = new();

        /// <summary>Finds where `objects`, those of one read, hold one another.</summary>
        public OwnerKinds(ChunkedList<StandInObject> objects)
        {
            for (int k = 0; k < objects.Count; k++)
            {
                StandInObject holder = objects[k];
                IReadOnlySet<string> own = UnstoredChildren.OwnChildren(holder.GetType());
                if (own.Count > 0)
                {
                    foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
                    {
                        if (entry.Value is StandInObject child && own.Contains(entry.Key) &&
                            !_childOf.TryAdd(child, (holder, entry.Key)) && !ReferenceEquals(_childOf[child].Holder, holder) &&
                            OnlyAReadMakes(_childOf[child]) && OnlyAReadMakes((holder, entry.Key)))
                            _heldTwice.Add((child, holder, entry.Key));
                    }
                }
                if (holder.HeldItems.Length == 0 || !HeldTypes.HoldsItems(holder.GetType()))
                    continue;
                if (ObjectRules.SharesItems(holder.GetType()))
                {
                    foreach (object? item in holder.HeldItems)
                    {
                        if (item is StandInObject shared)
                            Note(_sharedIn, shared, holder);
                    }
                    continue;
                }
                foreach (object? item in holder.HeldItems)
                {
                    if (item is StandInObject listed)
                        Note(_listedIn, listed, holder);
                }
            }
        }

        /// <summary>Notes in `lists` that `list` holds `item` among its items, each list once, in the order read.</summary>
        private static void Note(Dictionary<StandInObject, object> lists, StandInObject item, StandInObject list)
        {
            if (!lists.TryGetValue(item, out object? noted))
                lists[item] = list;
            else if (noted is List<StandInObject> many)
            {
                if (!ReferenceEquals(many[^1], list))
                    many.Add(list);
            }
            else if (!ReferenceEquals(noted, list))
                lists[item] = new List<StandInObject> { (StandInObject)noted, list };
        }

        /// <summary>Whether `owner` may own `value`, as the rule places it.</summary>
        public bool MayOwn(StandInObject owner, StandInObject value)
        {
            bool child = _childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent);
            if (child && ReferenceEquals(parent.Holder, owner) && (MadeOnRead(parent) || !_listedIn.ContainsKey(value)))
                return true;
            if (_listedIn.TryGetValue(value, out object? lists))
                return lists is StandInObject one ? ReferenceEquals(one, owner) : Ranks(owner, (List<StandInObject>)lists, value);
            if (!child)
                return !_sharedIn.ContainsKey(value) || Holds(owner, value);
            return !MadeOnRead(parent) && Holds(owner, value);
        }

        /// <summary>
        /// Each child of an object's own that a first read makes which a
        /// second object holds as its own child too, with that object and its
        /// property (the first met of the two is in `_childOf`).
        /// </summary>
        public IReadOnlyList<(StandInObject Child, StandInObject Holder, string Property)> HeldTwice => _heldTwice;

        /// <summary>The object that holds `child` as its own, and the property it holds it in (one HeldTwice notes holds it too).</summary>
        public (StandInObject Holder, string Property) ChildOf(StandInObject child) => _childOf[child];

        /// <summary>
        /// Whether `owner` is one of `lists`, those that list `value`, and of
        /// the kind of one under which its back-references find the most: of
        /// two lists of a kind that list it (a shape a slide's shapes and a
        /// group's list), the one that owns it keeps it, the other's listing
        /// is the repeat (ObjectGraphReader.ListsOwnItems), though a group's
        /// answers its parent group too.
        /// </summary>
        private static bool Ranks(StandInObject owner, List<StandInObject> lists, StandInObject value) =>
            lists.Exists(list => ReferenceEquals(list, owner)) &&
            Best(lists, value).Exists(best => best.GetType() == owner.GetType());

        /// <summary>
        /// The owner the rule gives `value` in place of one that may not own
        /// it: the object whose child it is, or of the lists of its kind that
        /// list it under which its back-references find the most, the one the
        /// tie rule gives (ItemOwners.First); never one that lies under it,
        /// which would make the owners loop (null when that leaves none).
        /// </summary>
        public StandInObject? OwnerFor(StandInObject value) => Place(value) switch
        {
            (StandInObject holder, string) => ItemOwners.AsTheyAre.MayOwn(holder, value) ? holder : null,
            (List<StandInObject> best, null) => ItemOwners.AsTheyAre.First(best.Where(list => ItemOwners.AsTheyAre.MayOwn(list, value))),
            _ => null,
        };

        /// <summary>
        /// The object the rule places `value` in, whether or not it lies under
        /// it: the object whose child it is, or the first of the lists of its
        /// kind it places it in; null when none does.
        /// </summary>
        public StandInObject? Placed(StandInObject value) => Place(value) switch
        {
            (StandInObject holder, string) => holder,
            (List<StandInObject> best, null) => best[0],
            _ => null,
        };

        /// <summary>What places `value`, for a refusal: the object whose child it is, or the list that lists it.</summary>
        public string PlaceOf(StandInObject value) => Place(value) switch
        {
            (StandInObject holder, string property) => $"{Nouns.WithArticle(holder.GetType())} holds it as its {property}",
            (List<StandInObject> best, null) => $"{Nouns.WithArticle(best[0].GetType())} lists it",
            _ => _sharedIn.TryGetValue(value, out object? shared) ? $"{Nouns.WithArticle(FirstOf(shared).GetType())} lists it" : "nothing holds it",
        };

        /// <summary>Where the rule places `value`: the holder and property whose child it is, or the best lists of its kind (Best).</summary>
        private (object? Where, string? Property) Place(StandInObject value)
        {
            bool child = _childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent);
            if (child && (MadeOnRead(parent) || !_listedIn.ContainsKey(value)))
                return (parent.Holder, parent.Property);
            return _listedIn.TryGetValue(value, out object? lists) ? (Best(lists, value), null) : (null, null);
        }

        /// <summary>
        /// Whether the child in `parent`'s property is one that only a first
        /// read of it makes (UnstoredChildren.MadeOnRead: a read-only property
        /// no hand-written getter answers), never one a caller hands over (a
        /// mathematical text's format, which its constructor takes).
        /// </summary>
        private static bool OnlyAReadMakes((StandInObject Holder, string Property) parent) =>
            UnstoredChildren.MadeOnRead(parent.Holder.GetType()).ContainsKey(parent.Property);

        /// <summary>Whether the child in `parent`'s property is one a first read of it makes (not one it has only sometimes, OptionalObject).</summary>
        private static bool MadeOnRead((StandInObject Holder, string Property) parent) =>
            ObjectRules.Property(parent.Holder.GetType(), parent.Property).Unstored != UnstoredRead.Optional;

        /// <summary>Of `lists` (a list, or a List of them), those that list `value`, the ones under which its back-references find the most of what they name, in order.</summary>
        private static List<StandInObject> Best(object lists, StandInObject value)
        {
            if (lists is StandInObject one)
                return new List<StandInObject>(1) { one };
            var best = new List<StandInObject>(1);
            int most = -1;
            foreach (StandInObject list in (List<StandInObject>)lists)
            {
                int found = Found(list, value);
                if (found > most)
                {
                    best.Clear();
                    most = found;
                }
                if (found == most)
                    best.Add(list);
            }
            return best;
        }

        /// <summary>
        /// Whether `holder` holds `value`: as one of the lists that hold what
        /// they are handed that hold it, from what the walk noted (_sharedIn),
        /// so that each item of a long list asks in a step, where a scan of the
        /// list made a read grow with the square of its items; else anywhere
        /// among what it holds (a chart cell a block in its list of values).
        /// </summary>
        private bool Holds(StandInObject holder, StandInObject value)
        {
            if (_sharedIn.TryGetValue(value, out object? shared) && IsAmong(holder, shared))
                return true;
            foreach (StandInObject held in holder.HeldObjects())
            {
                if (ReferenceEquals(held, value))
                    return true;
            }
            return false;
        }

        /// <summary>Whether `list` is one of the lists `noted` gives (Note: one, or a List of them).</summary>
        private static bool IsAmong(StandInObject list, object noted) =>
            noted is List<StandInObject> many ? many.Exists(each => ReferenceEquals(each, list)) : ReferenceEquals(noted, list);

        /// <summary>The first of the lists `noted` gives (Note).</summary>
        private static StandInObject FirstOf(object noted) => noted as StandInObject ?? ((List<StandInObject>)noted)[0];

        /// <summary>How many of the back-references of `value` find what they name up from `list`, were it its owner (those it answers itself aside).</summary>
        private static int Found(StandInObject list, StandInObject value)
        {
            int found = 0;
            foreach (BackReferenceAttribute mark in ObjectRules.BackReferencesOf(value.GetType()))
            {
                if (!(mark.IncludesReceiver && mark.Target.IsInstanceOfType(value)) && Owners.FirstOf(list, mark.Target, includeStart: true) != null)
                    found++;
            }
            return found;
        }
    }
}
