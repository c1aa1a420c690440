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
    /// hold it (a tag list); and such a list that a property of its kind holds
    /// (ObjectRules.ListProperty: an effect's behaviours) belongs to an object
    /// that holds it so, never to one that does not (an effect that let go
    /// of the list it gave another). Any other object may be owned by one
    /// that holds it, or by one named that does not where its kind may hold it (a
    /// workbook the cell collections it made; GiveNamedOwners checks those);
    /// Fault says which damage the rest is. A child of an object's own alone
    /// (UnstoredChildren.HoldsItsOwnAlone, the rule the live graph keeps
    /// too) that another object holds as such a child too (a notes slide's
    /// shapes given as a reference to the master's) is noted (HeldTwice), and
    /// so is a notes slide two notes managers name. So a section whose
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
        private readonly Dictionary<StandInObject, object> _heldAsList = new(ReferenceEqualityComparer.Instance); // of such a list, the objects whose property of its kind holds it, as _listedIn
        private readonly List<(StandInObject Child, StandInObject Holder, string Property)> _heldTwice = new();

        /// <summary>Finds where `objects`, those of one read, hold one another.</summary>
        public OwnerKinds(ChunkedList<StandInObject> objects)
        {
            for (int k = 0; k < objects.Count; k++)
            {
                StandInObject holder = objects[k];
                foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
                {
                    foreach (StandInObject list in ObjectRules.ListsHeld(holder, entry.Key, entry.Value))
                        Note(_heldAsList, list, holder);
                }
                IReadOnlySet<string> own = UnstoredChildren.OwnChildren(holder.GetType());
                if (own.Count > 0)
                {
                    foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
                    {
                        if (entry.Value is StandInObject child && own.Contains(entry.Key) &&
                            !_childOf.TryAdd(child, (holder, entry.Key)) && !ReferenceEquals(_childOf[child].Holder, holder))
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
            _heldTwice.RemoveAll(second => !HeldAsItsAlone(second.Child, _childOf[second.Child], (second.Holder, second.Property)));
        }

        /// <summary>
        /// Whether `first` and `second`, two objects that hold `child` as a
        /// child of their own, each hold it as theirs alone. They do where
        /// both hold it in a property that holds a child of its own alone
        /// (UnstoredChildren.HoldsItsOwnAlone: a text frame, a shape list).
        /// They do too where both are of one kind and hold it in the same
        /// property that holds one only sometimes, no list holds the child,
        /// and its kind is none a list that holds what it is handed may hold.
        /// So a notes slide two notes managers name is held as theirs alone.
        /// A slide a link targets and a section starts from is not, nor is a
        /// numerator two fractions were made with.
        /// </summary>
        private bool HeldAsItsAlone(StandInObject child, (StandInObject Holder, string Property) first,
                                    (StandInObject Holder, string Property) second)
        {
            if (ItsAlone(first) && ItsAlone(second))
                return true;
            return first.Property == second.Property && first.Holder.GetType() == second.Holder.GetType() &&
                   !_listedIn.ContainsKey(child) && !_sharedIn.ContainsKey(child) && !ObjectRules.Shared(child);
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
        public bool MayOwn(StandInObject owner, StandInObject value) => Fault(owner, value) == null;

        /// <summary>
        /// The damage of `owner` owning `value`, as the rule places it; null
        /// where it may own it. An object held by none as its own child and
        /// listed in no list that places it is owned by what holds it, or by
        /// one that may hold its kind and made it (a workbook the cell
        /// collections it made); an owner that holds it nowhere is damage
        /// where it may not hold its kind (a portion named the owner of the
        /// fonts manager's rule list, held by that manager alone), or where a
        /// list that holds what it is handed holds it (a tag list named the
        /// owner of a sensitivity label), or a property of its kind holds such
        /// a list (an effect named the owner of the behaviour list it gave
        /// another effect and let go of, as 6d16b58 wrote it). A child of an object's own alone
        /// whose node names another object that holds such a child in the same
        /// property, and holds nothing of it (a box's text frame naming the
        /// twin box on the next slide, which holds a text frame of its own), is
        /// the damage of a child two holders hold (Damage.OwnChildHeldTwice):
        /// 6f9a261, which gave one holder of such a child a copy and left the
        /// child the owner it was read in, wrote the node under the other
        /// holder naming that one. The holder keeps it, the other its own.
        /// </summary>
        public Damage? Fault(StandInObject owner, StandInObject value)
        {
            bool child = _childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent);
            if (child && ReferenceEquals(parent.Holder, owner) && (ItsAlone(parent) || !_listedIn.ContainsKey(value)))
                return null;
            if (child && ItsAlone(parent) && ItsAlone((owner, parent.Property)) && !Holds(owner, value))
                return Damage.OwnChildHeldTwice;
            if (_listedIn.TryGetValue(value, out object? lists))
                return (lists is StandInObject one ? ReferenceEquals(one, owner) : Ranks(owner, (List<StandInObject>)lists, value))
                    ? null
                    : Damage.OwnerOfAnotherKind;
            if (child)
                return !ItsAlone(parent) && Holds(owner, value) ? null : Damage.OwnerOfAnotherKind;
            if (!_sharedIn.ContainsKey(value) && !_heldAsList.ContainsKey(value) && HeldTypes.MayHoldKind(owner.GetType(), value.GetType()))
                return null;
            return Holds(owner, value) ? null : Damage.OwnedByANonHolder;
        }

        /// <summary>
        /// Each child of an object's own alone (HeldAsItsAlone) which a second
        /// object holds as such a child too, with that object and its
        /// property (the first met of the two is in `_childOf`).
        /// </summary>
        public IReadOnlyList<(StandInObject Child, StandInObject Holder, string Property)> HeldTwice => _heldTwice;

        /// <summary>The object that holds `child` as its own, and the property it holds it in (one HeldTwice notes holds it too).</summary>
        public (StandInObject Holder, string Property) ChildOf(StandInObject child) => _childOf[child];

        /// <summary>Notes that `holder` keeps `child`, held twice, as its own in `property`: the other holders got copies.</summary>
        public void KeptBy(StandInObject child, StandInObject holder, string property) => _childOf[child] = (holder, property);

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
            (StandInObject holder, _) => ItemOwners.AsTheyAre.MayOwn(holder, value) ? holder : null,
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
            (StandInObject holder, _) => holder,
            (List<StandInObject> best, null) => best[0],
            _ => null,
        };

        /// <summary>
        /// What places `value`, for a refusal of `owner`: the object whose
        /// child it is, or the list that lists it ("another Slide" where it is
        /// of the owner's kind).
        /// </summary>
        public string PlaceOf(StandInObject value, StandInObject owner) => Place(value) switch
        {
            (StandInObject list, "") => $"{Nouns.WithArticle(list.GetType(), owner.GetType())} lists it",
            (StandInObject holder, string property) => $"{Nouns.WithArticle(holder.GetType(), owner.GetType())} holds it as its {property}",
            (List<StandInObject> best, null) => $"{Nouns.WithArticle(best[0].GetType(), owner.GetType())} lists it",
            _ => "nothing holds it",
        };

        /// <summary>
        /// Where the rule places `value`: the holder and property whose child
        /// it is, the best lists of its kind (Best), or the first list that
        /// holds what it is handed to hold it (with no property).
        /// </summary>
        private (object? Where, string? Property) Place(StandInObject value)
        {
            bool child = _childOf.TryGetValue(value, out (StandInObject Holder, string Property) parent);
            if (child && (ItsAlone(parent) || !_listedIn.ContainsKey(value)))
                return (parent.Holder, parent.Property);
            if (_listedIn.TryGetValue(value, out object? lists))
                return (Best(lists, value), null);
            if (_heldAsList.TryGetValue(value, out object? holders))
                return (FirstOf(holders), NameOf(FirstOf(holders), value));
            return _sharedIn.TryGetValue(value, out object? shared) && !child ? (FirstOf(shared), "") : (null, null);
        }

        /// <summary>
        /// Whether `named`, named the owner of `child` in a read, is another
        /// object than the one `child` was read in (its owner now), which holds
        /// it as a child of its own alone, and may hold such a child in the
        /// same property (Fault: Damage.OwnChildHeldTwice), so that whether
        /// `named` holds it is left to the rule of owners, not refused as an
        /// owner that does not hold what it owns.
        /// </summary>
        public static bool NamesAnotherHolder(StandInObject child, StandInObject named)
        {
            if (child.Owner is not StandInObject holder || ReferenceEquals(holder, named))
                return false;
            foreach (string property in UnstoredChildren.OwnChildren(holder.GetType()))
            {
                if (holder.PropertyStore.TryGetValue(property, out object? held) && ReferenceEquals(held, child) &&
                    ItsAlone((holder, property)) && ItsAlone((named, property)))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `named`, named the owner of `setting` in a read, is of a
        /// kind that may hold it (HeldTypes.MayHoldKind) and another object
        /// than the one `setting` was read in (its owner now), which holds it
        /// as a setting of its own (HandOver.SettingsHeld: in a property of
        /// a setting kind, in a member typed object, or in a list of values
        /// there): a link under the box or the portion format it was handed
        /// on to, naming the box that handed it on; a font under the chart
        /// cell it was given to, naming the portion format that replaced it
        /// since. `setting` is of a kind handed over as a setting
        /// (HandOver.OfKind). Asked of an owner that holds items (a shape,
        /// which holds its geometry paths) that does not hold `setting`, which
        /// keeps the holder it was read in (Damage.SettingItsOwnerLetGo,
        /// ObjectGraphReader.GiveNamedOwners); any other owner named takes
        /// it, and the holder a copy of its own (Damage.SettingHeldByAnother).
        /// `settingsHeld` keeps, of each holder asked about, what it holds
        /// so, so that a holder's store is read once however many of its
        /// values name another owner (a chart cell's list of values).
        /// </summary>
        public static bool MayHaveLetGo(StandInObject setting, StandInObject named,
                                        Dictionary<StandInObject, HashSet<StandInObject>> settingsHeld)
        {
            if (setting.Owner is not StandInObject holder || ReferenceEquals(holder, named) ||
                HandOver.OfKind(setting.GetType()) != Handing.Setting || !HeldTypes.MayHoldKind(named.GetType(), setting.GetType()))
                return false;
            if (!settingsHeld.TryGetValue(holder, out HashSet<StandInObject>? held))
                settingsHeld[holder] = held = new HashSet<StandInObject>(HandOver.SettingsHeld(holder), ReferenceEqualityComparer.Instance);
            return held.Contains(setting);
        }

        /// <summary>Whether the child in `parent`'s property is its holder's alone (one it always has, not one it has only sometimes: OptionalObject).</summary>
        private static bool ItsAlone((StandInObject Holder, string Property) parent) =>
            UnstoredChildren.HoldsItsOwnAlone(parent.Holder.GetType(), parent.Property);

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
            Visits.OwnerHolds();
            if (_sharedIn.TryGetValue(value, out object? shared) && IsAmong(holder, shared))
                return true;
            foreach (StandInObject held in holder.HeldObjects())
            {
                Visits.OwnerHolds();
                if (ReferenceEquals(held, value))
                    return true;
            }
            return false;
        }

        /// <summary>Whether `list` is one of the lists `noted` gives (Note: one, or a List of them).</summary>
        private static bool IsAmong(StandInObject list, object noted) =>
            noted is List<StandInObject> many ? many.Exists(each => ReferenceEquals(each, list)) : ReferenceEquals(noted, list);

        /// <summary>The name of the property of `holder` that holds `value` as a list, alone or in a list of values (ObjectRules.ListsHeld).</summary>
        private static string NameOf(StandInObject holder, StandInObject value) =>
            holder.PropertyStore.First(entry => ObjectRules.ListsHeld(holder, entry.Key, entry.Value).Contains(value)).Key;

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
