using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The kinds of owner each object of a read may have, one rule from what
    /// the API says of where its objects lie. An object that lists of its kind
    /// hold among their items (HeldTypes: a slide its slide list; a layout
    /// its master's layouts and the presentation's) lies in one of them, one
    /// under which its back-references find the most of what they name (a
    /// layout's master: its master's list, not the presentation's), unless
    /// it is a child of its owner's own (UnstoredChildren.OwnChildren: a data
    /// point's label, which the series' labels list too). Any other object may
    /// be owned by one that holds it, or by one named that does not (a
    /// workbook the cell collections it made; GiveNamedOwners checks those),
    /// but a child of an object's own (a paragraph's portions, a
    /// presentation's masters) only by an owner that holds it. So a section
    /// whose first slide's node names no owner does not own the slide, nor
    /// does a chart cell that names itself the owner of a paragraph's
    /// portions. The places are found once over the objects read, in time
    /// linear in what they hold.
    /// </summary>
    internal sealed class OwnerKinds
    {
        private readonly Dictionary<StandInObject, (StandInObject Holder, string Property)> _childOf = new(ReferenceEqualityComparer.Instance);
        private readonly Dictionary<StandInObject, object> _listedIn = new(ReferenceEqualityComparer.Instance); // a list, or a List of them in the order read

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
                        if (entry.Value is StandInObject child && own.Contains(entry.Key))
                            _childOf.TryAdd(child, (holder, entry.Key));
                    }
                }
                if (holder.HeldItems.Length == 0 || !HeldTypes.HoldsItems(holder.GetType()))
                    continue;
                foreach (object? item in holder.HeldItems)
                {
                    if (item is StandInObject listed)
                        ListedIn(listed, holder);
                }
            }
        }

        private void ListedIn(StandInObject item, StandInObject list)
        {
            if (!_listedIn.TryGetValue(item, out object? lists))
                _listedIn[item] = list;
            else if (lists is List<StandInObject> many)
            {
                if (!ReferenceEquals(many[^1], list))
                    many.Add(list);
            }
            else if (!ReferenceEquals(lists, list))
                _listedIn[item] = new List<StandInObject> { (StandInObject)lists, list };
        }

        /// <summary>Whether `owner` may own `value`, as the rule places it.</summary>
        public bool MayOwn(StandInObject owner, StandInObject value)
        {
            bool child = _childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent);
            if (child && ReferenceEquals(parent.Holder, owner))
                return true;
            if (_listedIn.TryGetValue(value, out object? lists))
                return lists is StandInObject one ? ReferenceEquals(one, owner) : Best((List<StandInObject>)lists, value).Contains(owner);
            return !child || Holds(owner, value);
        }

        /// <summary>
        /// The owner the rule gives `value` in place of one that may not own
        /// it: the object whose child it is, or the first of the lists of its
        /// kind that list it under which its back-references find the most;
        /// never one that lies under it (null when that leaves none).
        /// </summary>
        public StandInObject? OwnerFor(StandInObject value)
        {
            if (_childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent))
                return Owners.IsOwnedBy(parent.Holder, value) ? null : parent.Holder;
            if (!_listedIn.TryGetValue(value, out object? lists))
                return null;
            List<StandInObject> best = lists is StandInObject one ? new List<StandInObject> { one } : Best((List<StandInObject>)lists, value);
            return best.Find(list => !Owners.IsOwnedBy(list, value));
        }

        /// <summary>What places `value`, for a refusal: the object whose child it is, or the list that lists it.</summary>
        public string Place(StandInObject value)
        {
            if (_childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent))
                return $"a {parent.Holder.GetType().Name} holds it as its {parent.Property}";
            if (!_listedIn.TryGetValue(value, out object? lists))
                return "nothing holds it";
            StandInObject list = lists as StandInObject ?? Best((List<StandInObject>)lists, value)[0];
            return $"a {list.GetType().Name} lists it";
        }

        /// <summary>Of `lists`, those that list `value`, the ones under which its back-references find the most of what they name, in order.</summary>
        private static List<StandInObject> Best(List<StandInObject> lists, StandInObject value)
        {
            var best = new List<StandInObject>(1);
            int most = -1;
            foreach (StandInObject list in lists)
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

        private static bool Holds(StandInObject holder, StandInObject value)
        {
            foreach (StandInObject held in holder.HeldObjects())
            {
                if (ReferenceEquals(held, value))
                    return true;
            }
            return false;
        }
    }
}
