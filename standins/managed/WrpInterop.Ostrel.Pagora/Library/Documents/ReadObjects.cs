using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Numerics;
using System.Runtime.CompilerServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The objects one read of a document made or filled, checked once the
    /// read is done, in time linear in their number. The owners the document
    /// names are given then. A document in which an object is its own
    /// ancestor is refused as a corrupt file (InvalidDataException): owners
    /// named in a loop, an object that refers to itself, an item list that
    /// lists its holder or one of the holder's owners, or a property that
    /// holds a collection its object lies in. (A property may refer to
    /// another owner: a hyperlink to the slide it stands on.) An owner the
    /// reader gave by default (the object a new object was met in) gives way
    /// to the owners the document names.
    /// </summary>
    internal sealed class ReadObjects
    {
        private readonly ChunkedList<StandInObject> _made = new();
        private readonly ChunkedList<(StandInObject Target, StandInObject Owner, string? Path)> _named = new();
        private readonly ChunkedList<(StandInObject Target, string Path)> _ownedWhereReferred = new();
        private readonly ChunkedList<(StandInObject Holder, StandInObject Value, bool Item)> _references = new();

        /// <summary>
        /// The objects of an older document that the reader gave another owner
        /// than the one the document names: one the named owners left in a
        /// loop (BreakLoops), or one whose named owner may not own it
        /// (OwnedByTheirKind). The releases that wrote version 5 never checked
        /// the ids under such an object where no walk down from the deck
        /// reached it, and carried whatever an older document held there (a
        /// version-3 layout numbered among the slides, a slide's id held by
        /// another) into their saves: its ids are mended, not refused
        /// (DocumentIdentifiers.GiveRead). Clear keeps them, for the ids given
        /// once the read is done.
        /// </summary>
        public HashSet<StandInObject> Rehomed { get; } = new(ReferenceEqualityComparer.Instance);

        /// <summary>Notes an object the read made or filled.</summary>
        public void Made(StandInObject made) => _made.Add(made);

        /// <summary>Notes the owner the document names for `target` (at `path`, where a refusal would name it).</summary>
        public void NamedOwner(StandInObject target, StandInObject owner, string? path) => _named.Add((target, owner, path));

        /// <summary>
        /// Notes that `target`, read before any reference to it, is owned by
        /// the holder of the first one, at `path` (where a refusal of a loop
        /// of such owners names it).
        /// </summary>
        public void OwnedWhereReferred(StandInObject target, string path) => _ownedWhereReferred.Add((target, path));

        /// <summary>Notes that `holder` holds `value`, an object read before, as an item or as a property value.</summary>
        public void Referenced(StandInObject holder, StandInObject value, bool item) => _references.Add((holder, value, item));

        /// <summary>
        /// Gives the named owners and checks what was read (Clear starts
        /// afresh) in a document of `version` whose content lies at `path`,
        /// refusing the damage that version's writers could not write and
        /// mending the rest (EarlierDamage: BreakLoops, OwnedByTheirKind,
        /// CheckReferences).
        /// </summary>
        public void Finish(int version, string path)
        {
            var tree = new OwnerTree(_made);
            Dictionary<StandInObject, StandInObject?>? readIn = null; // the owner it was read in, of each object named another
            for (int k = 0; k < _named.Count; k++)
            {
                (StandInObject target, StandInObject owner, _) = _named[k];
                if (!ReferenceEquals(target.Owner, owner))
                    (readIn ??= new(ReferenceEqualityComparer.Instance)).TryAdd(target, target.Owner);
                target.Owner = owner;
                tree.MarkNamed(target);
            }
            var broken = new List<(StandInObject Target, StandInObject Owner)>(); // each object a loop was broken at, with its owner
            BreakLoops(tree, EarlierDamage.Refuses(version, Damage.OwnerUnderIt), readIn, broken);
            OwnedByTheirKind(tree, version, path, readIn, broken);
            SettingsOfTheirOwn(readIn, version, path);
            CheckReferences(tree, EarlierDamage.Refuses(version, Damage.OwnChildHoldingItsHolder), path);
            TakeValuesOfTheProcess();
        }

        /// <summary>
        /// Gives each object that holds a setting another object owns (a box
        /// given another box's link, a portion format another's font, an
        /// effect another's timing: HandOver.HoldsSetting) a copy of its own
        /// (Damage.SettingHeldByAnother), as the store keeps a setting handed
        /// over: every landed build wrote such a value as a reference to the
        /// giver's, so that it went with the giver. The owner keeps the
        /// setting; each other holder gets a copy, which reads the same, but
        /// one that lies under the setting, which refers to it as to anything
        /// it lies in. Only the values a node refers to, or whose node names
        /// another owner than the one it lies in (`readIn`), can be held so.
        /// </summary>
        private void SettingsOfTheirOwn(Dictionary<StandInObject, StandInObject?>? readIn, int version, string path)
        {
            for (int k = 0; k < _references.Count; k++)
            {
                (StandInObject holder, StandInObject value, bool item) = _references[k];
                if (!item)
                    OwnSetting(holder, value, version, path);
            }
            if (readIn == null)
                return;
            foreach ((StandInObject value, StandInObject? holder) in readIn)
            {
                if (holder != null)
                    OwnSetting(holder, value, version, path);
            }
        }

        /// <summary>Gives `holder` a copy of its own of `value` wherever its store holds it as a setting another object owns.</summary>
        private static void OwnSetting(StandInObject holder, StandInObject value, int version, string path)
        {
            if (ReferenceEquals(value.Owner, holder) || value.Owner == null || value is IProcessValue)
                return;
            List<string>? held = null;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, value) && HandOver.HoldsSetting(holder.GetType(), PropertyKey.For(entry.Key)))
                    (held ??= new List<string>(1)).Add(entry.Key);
            }
            if (held == null || HandOver.LiesUnder(holder, value))
                return;
            foreach (string property in held)
            {
                if (EarlierDamage.Refuses(version, Damage.SettingHeldByAnother))
                    throw DocumentFile.Corrupt($"the {value.GetType().Name} is held by {Nouns.WithArticle(holder.GetType())} and owned by {Nouns.WithArticle(value.Owner.GetType())}",
                                               $"{DocumentPaths.Of(holder, Owners.Root(holder), path)}.{property}");
                StandInObject copy = Make.Clone(value);
                copy.Loose = Looseness.OnItsOwn;
                copy.Owner = holder;
                holder.PropertyStore[property] = copy;
            }
        }

        /// <summary>
        /// Puts in place of every object read that names a value of the whole
        /// process (IProcessValue) that value, wherever the document holds the
        /// object (its store, items and lists of values); the object read
        /// goes. Only a read that met such an object walks what it read again.
        /// </summary>
        private void TakeValuesOfTheProcess()
        {
            Dictionary<StandInObject, StandInObject>? named = null; // by object read, the process's value it names
            for (int k = 0; k < _made.Count; k++)
            {
                if (_made[k] is IProcessValue read && read.OfTheProcess() is StandInObject value && !ReferenceEquals(value, _made[k]))
                    (named ??= new(ReferenceEqualityComparer.Instance)).TryAdd(_made[k], value);
            }
            if (named == null)
                return;
            var held = new List<StandInObject>();
            for (int k = 0; k < _made.Count; k++)
            {
                held.Clear();
                foreach (StandInObject each in _made[k].HeldObjects())
                {
                    if (named.ContainsKey(each) && !held.Contains(each))
                        held.Add(each);
                }
                foreach (StandInObject read in held)
                    References.Retarget(_made[k], read, named[read]);
            }
            foreach (StandInObject read in named.Keys)
                read.Owner = null;
            HomeWhatDroppedNodesOwned(named);
        }

        /// <summary>
        /// Gives an object that a node put aside for a value of the process
        /// owned (the node it was read in, or the one it names its owner: an
        /// effect's timing moved into a behaviour property's node) and that an
        /// object of the deck holds too to that holder, as the owner rules
        /// place it (OwnerKinds.OwnerFor: the shape whose placeholder it is),
        /// else to the first object of the deck that holds it, in document
        /// order; so the deck saves, and the process's value holds nothing of
        /// it. What lies under the object comes along; what the deck holds
        /// nothing of goes with the node. Each round moves the objects nearest
        /// a node put aside that the deck holds, and the next finds what those
        /// brought in hold. Only a read in which such a node owns an object
        /// walks what it read again.
        /// </summary>
        private void HomeWhatDroppedNodesOwned(Dictionary<StandInObject, StandInObject> dropped)
        {
            bool owns = false;
            for (int k = 0; k < _made.Count && !owns; k++)
                owns = _made[k].Owner is StandInObject owner && dropped.ContainsKey(owner);
            while (owns)
            {
                var under = new Dictionary<StandInObject, bool>(ReferenceEqualityComparer.Instance); // whether it lies under a dropped node
                var deck = new ChunkedList<StandInObject>();
                for (int k = 0; k < _made.Count; k++)
                {
                    if (!LiesUnder(_made[k], dropped, under))
                        deck.Add(_made[k]);
                }
                var heldBy = new Dictionary<StandInObject, StandInObject>(ReferenceEqualityComparer.Instance); // the first holder in the deck
                var held = new List<StandInObject>(); // those the deck holds, in the order met
                for (int k = 0; k < deck.Count; k++)
                {
                    foreach (StandInObject each in deck[k].HeldObjects())
                    {
                        if (!dropped.ContainsKey(each) && LiesUnder(each, dropped, under) && heldBy.TryAdd(each, deck[k]))
                            held.Add(each);
                    }
                }
                var kinds = new OwnerKinds(deck);
                foreach (StandInObject value in held)
                {
                    if (HeldAbove(value, heldBy, dropped))
                        continue; // it comes along with the one above it
                    value.Owner = kinds.OwnerFor(value) ?? heldBy[value];
                    Rehomed.Add(value);
                }
                owns = held.Count > 0;
            }
        }

        /// <summary>Whether `value` lies under one of `dropped`, or is one (`under` keeps the answers found, for each object walked).</summary>
        private static bool LiesUnder(StandInObject value, Dictionary<StandInObject, StandInObject> dropped, Dictionary<StandInObject, bool> under)
        {
            var walked = new List<StandInObject>();
            bool lies = false;
            for (StandInObject? current = value; current != null; current = current.Owner)
            {
                if (under.TryGetValue(current, out lies))
                    break;
                walked.Add(current);
                if (lies = dropped.ContainsKey(current))
                    break;
            }
            foreach (StandInObject each in walked)
                under[each] = lies;
            return lies;
        }

        /// <summary>Whether an object between `value` and the dropped node it lies under is held by the deck too (`heldBy`).</summary>
        private static bool HeldAbove(StandInObject value, Dictionary<StandInObject, StandInObject> heldBy, Dictionary<StandInObject, StandInObject> dropped)
        {
            for (StandInObject? up = value.Owner; up != null && !dropped.ContainsKey(up); up = up.Owner)
            {
                if (heldBy.ContainsKey(up))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Holds each object read to the kinds of owner it may have
        /// (OwnerKinds): one whose owner may not own it (a slide whose node a
        /// section's start holds and names no owner, while the slide list
        /// lists it; a paragraph's portions naming a chart cell their owner)
        /// is damage (OwnerKinds.Fault) in a document of a version that
        /// refuses it (EarlierDamage), where its owner is named or else where
        /// it stands. In a document of an earlier version it keeps the owner
        /// it was read in (`readIn`, of the objects named
        /// another) where that may own it (a slide off the slide list, named
        /// a comment's, stays with the link it was read in, where its id is
        /// checked: the section it starts, which never keeps a slide of its
        /// own, would drop it), else takes the owner the rule gives, as its
        /// writer owned it, never one under it. The holder it leaves refers to
        /// it from then on (the value that held it, which a save writes as a
        /// reference), so a value that held a list it lies in once mended (a
        /// paragraph of a slide the slide list it was read in) names it as
        /// such a value may (CheckReferences). An object a loop of default owners was broken at
        /// (`broken`) gets its owner back once the mends leave no loop through
        /// it (a deferred portion read before any reference, holding the
        /// paragraph list it lies under, which goes to its text frame), so that
        /// what it holds is checked where it lies. Called once the owners are
        /// given and hold no loop.
        /// </summary>
        private void OwnedByTheirKind(OwnerTree tree, int version, string path, Dictionary<StandInObject, StandInObject?>? readIn,
                                      List<(StandInObject Target, StandInObject Owner)> broken)
        {
            var kinds = new OwnerKinds(tree.Objects);
            OwnChildrenHeldOnce(kinds, version, path);
            // A mend moves what lies under the object too, so that another object may take the owner it could not
            // take before (one that lay under it: a layout whose master's node a value of the layout holds first), or
            // may now take another (the list under which its back-references find more once that list went home).
            // Each round gives what it can, in document order, until one moves nothing. A document whose objects
            // still move in the round after the last that may move is refused, naming the last one moved, as a loop
            // of owners is: its objects would keep taking each other's owners.
            StandInObject? moved = null;
            for (int round = 0; round <= MendingRounds.Value; round++)
            {
                moved = null;
                for (int k = 0; k < tree.Count; k++)
                {
                    StandInObject value = tree.Objects[k];
                    if (value.Owner is not StandInObject owner || kinds.Fault(owner, value) is not Damage fault)
                        continue;
                    if (EarlierDamage.Refuses(version, fault))
                        throw DocumentFile.Corrupt($"the {value.GetType().Name}'s owner, {Nouns.WithArticle(owner.GetType())}, cannot own it: {kinds.PlaceOf(value, owner)}",
                                                  NamedPath(value) ?? DocumentPaths.Of(value, Owners.Root(value), path));
                    StandInObject? taker = readIn != null && readIn.TryGetValue(value, out StandInObject? home) && home != null &&
                                           kinds.MayOwn(home, value) && ItemOwners.AsTheyAre.MayOwn(home, value)
                        ? home
                        : kinds.OwnerFor(value);
                    if (taker != null)
                    {
                        if (HeldIn(owner, value) is bool item)
                            _references.Add((owner, value, item));
                        value.Owner = taker;
                        Rehomed.Add(value);
                        moved = value;
                    }
                    else if (ReturnedHome(kinds.Placed(value), value, readIn) is StandInObject returned)
                    {
                        moved = returned;
                    }
                }
                if (moved == null)
                    break;
            }
            if (moved != null) // moved in the round after the last that may move
                throw DocumentFile.Corrupt($"the {moved.GetType().Name}'s owner is still moving after {MendingRounds.Value} rounds of mends: its objects are owned in a loop",
                                          DocumentPaths.Of(moved, Owners.Root(moved), path));
            foreach ((StandInObject target, StandInObject owner) in broken)
            {
                if (target.Owner == null && kinds.MayOwn(owner, target) && ItemOwners.AsTheyAre.MayOwn(owner, target))
                    target.Owner = owner;
            }
        }

        /// <summary>
        /// Where the place the rule gives `value` lies under it, through an
        /// object whose owner the document names (`readIn`: a box's link naming
        /// a paragraph's end format under it, once a damaged owner elsewhere
        /// broke the loop that named owner closed), gives the first such object
        /// up from `place` back the owner it was read in, as an owner under its
        /// object is mended (BreakLoops), so that the next round may place
        /// `value`; that object, or null when there is none.
        /// </summary>
        private StandInObject? ReturnedHome(StandInObject? place, StandInObject value, Dictionary<StandInObject, StandInObject?>? readIn)
        {
            for (StandInObject? up = place; up != null && readIn != null && !ReferenceEquals(up, value); up = up.Owner)
            {
                if (readIn.TryGetValue(up, out StandInObject? home) && home != null && !ReferenceEquals(home, up.Owner) &&
                    ItemOwners.AsTheyAre.MayOwn(home, up))
                {
                    readIn.Remove(up);
                    up.Owner = home;
                    Rehomed.Add(up);
                    return up;
                }
            }
            return null;
        }

        /// <summary>
        /// A child of an object's own alone that another object holds as its
        /// own child too (OwnerKinds.HeldTwice: a notes slide's shapes given
        /// as a reference to the master's shape list, a text frame two boxes
        /// hold, a notes slide two notes managers name), where both would show
        /// what either adds and, once one goes, the other would hold none:
        /// damage a build that landed read unmended and wrote back in its own
        /// version (Damage.OwnChildHeldTwice), so mended in every version. The
        /// holder its node names its owner keeps it (the first met, when the
        /// node names neither), and each other holder gets a copy of its own
        /// (Make.Clone, its ids given as an older document's lacking ones
        /// are), which reads the same; the save holds each child once,
        /// whatever the order of the references and the node.
        /// </summary>
        private static void OwnChildrenHeldOnce(OwnerKinds kinds, int version, string path)
        {
            foreach ((StandInObject child, StandInObject second, string property) in kinds.HeldTwice)
            {
                (StandInObject first, string firstProperty) = kinds.ChildOf(child);
                (StandInObject owner, string owned, StandInObject other, string held) = ReferenceEquals(child.Owner, second)
                    ? (second, property, first, firstProperty)
                    : (first, firstProperty, second, property);
                if (EarlierDamage.Refuses(version, Damage.OwnChildHeldTwice))
                    throw DocumentFile.Corrupt($"the {child.GetType().Name}, {Nouns.WithArticle(owner.GetType())}'s own {owned}, is held by {Nouns.WithArticle(other.GetType(), owner.GetType())} too",
                                              $"{DocumentPaths.Of(other, Owners.Root(other), path)}.{held}");
                StandInObject copy = Make.Clone(child);
                copy.Loose = Looseness.OnItsOwn;
                copy.Owner = other;
                other.PropertyStore[held] = copy;
                child.Owner = owner;
                kinds.KeptBy(child, owner, owned);
            }
        }

        /// <summary>Whether `holder` holds `value` among its items (true) or as a value (false); null when it holds it nowhere.</summary>
        private static bool? HeldIn(StandInObject holder, StandInObject value)
        {
            foreach (object? item in holder.HeldItems)
            {
                if (ReferenceEquals(item, value))
                    return true;
            }
            foreach (StandInObject held in holder.HeldObjects())
            {
                if (ReferenceEquals(held, value))
                    return false;
            }
            return null;
        }

        /// <summary>
        /// The most rounds that move an object OwnedByTheirKind gives owners
        /// in; one round more, which must move nothing, tells that the mends
        /// are done. A round moves an object only to an owner that may own
        /// it, and a later round moves it again only where another object's
        /// move changed which list its back-references find (a layout whose
        /// master's list went home). No document known needs more than two
        /// rounds that move: the rows of the damaged-documents table, some
        /// 10,000 damaged older documents with the saves 2a4d79b made of them,
        /// and the saves of the landed builds all open alike with a cap of
        /// three. A document that needed more would be refused, never opened
        /// half mended. Test switch: OSTREL_TEST_STANDIN_MENDING_ROUNDS sets
        /// another cap, so that a test reaches it with a document of two.
        /// </summary>
        private static readonly Lazy<int> MendingRounds = new(static () =>
            int.TryParse(Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_MENDING_ROUNDS"), out int rounds) && rounds > 0 ? rounds : 8);

        /// <summary>Where the document names the owner of `target`, when it does (in a document held to every rule).</summary>
        private string? NamedPath(StandInObject target)
        {
            for (int k = 0; k < _named.Count; k++)
            {
                if (ReferenceEquals(_named[k].Target, target))
                    return _named[k].Path;
            }
            return null;
        }

        /// <summary>Forgets what was read, checked or not.</summary>
        public void Clear()
        {
            _made.Clear();
            _named.Clear();
            _ownedWhereReferred.Clear();
            _references.Clear();
        }

        /// <summary>
        /// Walks up from every object once. A loop of named owners is refused;
        /// so is, where `strict` (Damage.OwnerUnderIt), a loop that a default
        /// owner closes, where an object names as its owner one that lies
        /// under it (a box its own text frame): no object of a deck lies under
        /// what it owns. In a document of an earlier version such an object
        /// keeps the owner it was read in instead (`readIn`), which holds it,
        /// and the walk starts again (OwnedByTheirKind then moves it on where
        /// that owner may not own it), as the other owner damage of those
        /// versions is mended: the releases that wrote version 5 saved such an
        /// owner from older documents they opened (a box's link that names a
        /// paragraph's end format as its owner, under the slide the link
        /// targets; a slide its own layout) and opened it again. A loop of
        /// default owners alone is mended where one closes it (that object
        /// gets none, as it had none when saved).
        /// </summary>
        private void BreakLoops(OwnerTree tree, bool strict, Dictionary<StandInObject, StandInObject?>? readIn,
                                List<(StandInObject Target, StandInObject Owner)> broken)
        {
            var path = new List<int>();
            for (int start = 0; start < tree.Count; start++)
            {
                path.Clear();
                bool again = false;
                for (int current = start; current >= 0 && !tree.Has(current, OwnerTree.Done); current = tree.OwnerOf(current))
                {
                    if (tree.Has(current, OwnerTree.Walking))
                    {
                        int first = path.IndexOf(current);
                        int closing = path.FindIndex(first, k => !tree.Has(k, OwnerTree.Named));
                        if (closing < 0 || strict)
                            throw OwnedUnderItself(tree, path.GetRange(first, path.Count - first));
                        int renamed = path.FindIndex(first, k => readIn?.ContainsKey(tree.Objects[k]) == true);
                        if (renamed < 0)
                        {
                            StandInObject closer = tree.Objects[path[closing]];
                            broken.Add((closer, closer.Owner!));
                            closer.Owner = null;
                            Rehomed.Add(closer);
                            break;
                        }
                        StandInObject target = tree.Objects[path[renamed]];
                        readIn!.Remove(target, out StandInObject? owner);
                        target.Owner = owner;
                        Rehomed.Add(target);
                        again = true;
                        break;
                    }
                    tree.Mark(current, OwnerTree.Walking);
                    path.Add(current);
                }
                foreach (int walked in path)
                {
                    if (again)
                        tree.Unmark(walked, OwnerTree.Walking);
                    else
                        tree.Mark(walked, OwnerTree.Done);
                }
                if (again)
                    start--;
            }
        }

        /// <summary>
        /// The error of a loop of owners (`loop`, by number), naming the first
        /// object in it whose owner the document names under it, where it
        /// names it (one naming itself is refused as it is read); in a loop of
        /// default owners alone, the first object owned by the holder of the
        /// first reference to it, there (a deferred node read before any
        /// reference, holding what refers to it).
        /// </summary>
        private InvalidDataException OwnedUnderItself(OwnerTree tree, List<int> loop)
        {
            var inLoop = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
            foreach (int number in loop)
                inLoop.Add(tree.Objects[number]);
            for (int k = 0; k < _named.Count; k++)
            {
                (StandInObject target, StandInObject owner, string? path) = _named[k];
                if (inLoop.Contains(target))
                    return LiesUnderIt(target, owner, path);
            }
            for (int k = 0; k < _ownedWhereReferred.Count; k++)
            {
                (StandInObject target, string path) = _ownedWhereReferred[k];
                if (inLoop.Contains(target) && target.Owner is StandInObject owner)
                    return LiesUnderIt(target, owner, path);
            }
            return DocumentFile.Corrupt("its objects are owned in a loop");
        }

        private static InvalidDataException LiesUnderIt(StandInObject target, StandInObject owner, string? path) =>
            DocumentFile.Corrupt($"the {target.GetType().Name}'s owner, {Nouns.WithArticle(owner.GetType())}, lies under it", path);

        /// <summary>
        /// Refuses what would make an object lie in itself: an item list that
        /// lists itself or an owner of its own (a list owns its items or holds
        /// them, ObjectRules.Holds), and a property that names its holder or
        /// an owner of its holder as a child of the holder's own
        /// (UnstoredChildren.OwnChildren: a fraction its numerator, a group its
        /// shapes), or named it so until a mend put a copy in its place
        /// (OwnChildrenHeldOnce: the copy holds what it lies in). Any other
        /// value that names its holder or an owner of it is a reference, which
        /// holds nothing, and is read as it stands in every version: a chart
        /// cell's value that names the slide list, its own worksheets or the
        /// cell itself (the API sets any object there), a link to the slide it
        /// stands on, the value an older document's mend left referring to
        /// the list it moved home (a paragraph's value holding the slide list).
        /// Each test walks up from the holder, as far as the owners go: a
        /// document's owners are few deep. Only once the walks have taken more
        /// steps than a few times the objects read (a document of long chains
        /// of owners) is the owner tree numbered (entered and left, depth
        /// first), so that each test left is two comparisons, and the whole
        /// check stays linear in time. In an older document (not `strict`:
        /// Damage.OwnChildHoldingItsHolder) a child of a property's own
        /// that names an owner of its holder is dropped instead, and reads as
        /// an unset one does: the API never gives a child of an object's own
        /// another object.
        /// </summary>
        private void CheckReferences(OwnerTree tree, bool strict, string path)
        {
            long steps = 4L * tree.Count + 1024; // left to walk before numbering the tree
            int[]? entered = null, left = null;
            for (int k = 0; k < _references.Count; k++)
            {
                (StandInObject holder, StandInObject value, bool item) = _references[k];
                bool above = ReferenceEquals(holder, value);
                if (!above)
                {
                    if (tree.IndexOf(value) is not (int v and >= 0) || tree.IndexOf(holder) is not (int h and >= 0))
                        continue;
                    bool? up = entered == null ? Above(tree, v, h, ref steps) : null;
                    if (up == null)
                    {
                        if (entered == null)
                            (entered, left) = tree.Numbered();
                        up = entered[v] < entered[h] && left![h] < left[v];
                    }
                    above = up.Value;
                }
                if (!above)
                    continue;
                string? child = item ? null : OwnChildNaming(holder, value);
                if (!item && child == null && HeldIn(holder, value) != null)
                    continue; // a reference
                if (strict || child == null || !holder.PropertyStore.Remove(child))
                    throw ReferenceEquals(holder, value)
                        ? DocumentFile.Corrupt($"the {holder.GetType().Name} refers to itself", DocumentPaths.Holding(holder, value, Owners.Root(holder), path))
                        : DocumentFile.Corrupt($"the {value.GetType().Name} is held by {Nouns.WithArticle(holder.GetType())} that lies under it",
                                               DocumentPaths.Holding(holder, value, Owners.Root(holder), path));
            }
        }

        /// <summary>The property of `holder` that names `value` as a child of the holder's own (UnstoredChildren.OwnChildren); null when none does.</summary>
        private static string? OwnChildNaming(StandInObject holder, StandInObject value)
        {
            foreach (string property in UnstoredChildren.OwnChildren(holder.GetType()))
            {
                if (holder.PropertyStore.TryGetValue(property, out object? held) && ReferenceEquals(held, value))
                    return property;
            }
            return null;
        }

        /// <summary>Whether object `v` is an owner of object `h`, up the tree; null once `steps` run out first.</summary>
        private static bool? Above(OwnerTree tree, int v, int h, ref long steps)
        {
            for (int owner = tree.OwnerOf(h); owner >= 0; owner = tree.OwnerOf(owner))
            {
                if (--steps < 0)
                    return null;
                if (owner == v)
                    return true;
            }
            return false;
        }

        /// <summary>
        /// The objects read, numbered, with their owners among them as numbers
        /// (read afresh from each object). An object's number is found by its
        /// identity in a table of numbers alone (the objects themselves are the
        /// list they were made in), a few bytes an object.
        /// </summary>
        private sealed class OwnerTree
        {
            public const byte Walking = 1, Done = 2, Named = 4;

            private readonly int[] _slots; // by the identity hash of an object, its number + 1; 0: free
            private readonly byte[] _marks;

            /// <summary>Numbers the objects of `made` in their order, taking repeats out of the list.</summary>
            public OwnerTree(ChunkedList<StandInObject> made)
            {
                _slots = new int[BitOperations.RoundUpToPowerOf2((uint)(made.Count + made.Count / 3 + 1))];
                int count = 0;
                for (int k = 0; k < made.Count; k++)
                {
                    StandInObject each = made[k];
                    ref int slot = ref Slot(each, made, count);
                    if (slot != 0)
                        continue;
                    slot = count + 1;
                    made[count++] = each;
                }
                made.SetCount(count);
                Objects = made;
                _marks = new byte[count];
            }

            public ChunkedList<StandInObject> Objects { get; }

            public int Count => Objects.Count;

            /// <summary>The number of `value`; -1 when it is none of the objects read.</summary>
            public int IndexOf(StandInObject value) => Slot(value, Objects, Count) - 1;

            /// <summary>The slot of `value` in the table: the one holding its number, or the free one where it goes.</summary>
            private ref int Slot(StandInObject value, ChunkedList<StandInObject> objects, int count)
            {
                int mask = _slots.Length - 1;
                for (int at = RuntimeHelpers.GetHashCode(value) & mask; ; at = (at + 1) & mask)
                {
                    int number = _slots[at] - 1;
                    if (number < 0 || (number < count && ReferenceEquals(objects[number], value)))
                        return ref _slots[at];
                }
            }

            public bool Has(int number, byte mark) => (_marks[number] & mark) != 0;

            public void Mark(int number, byte mark) => _marks[number] |= mark;

            public void Unmark(int number, byte mark) => _marks[number] &= (byte)~mark;

            /// <summary>Marks `target` as an object whose owner the document names.</summary>
            public void MarkNamed(StandInObject target)
            {
                if (IndexOf(target) is int number and >= 0)
                    Mark(number, Named);
            }

            /// <summary>The number of the owner of object `number`; -1 when its owner is none of the objects read.</summary>
            public int OwnerOf(int number) => Objects[number].Owner is StandInObject owner ? IndexOf(owner) : -1;

            /// <summary>
            /// When the depth-first walk of the owner tree enters and leaves
            /// each object. Each object's next sibling is read when its owner
            /// is entered and its first child when it is entered itself, so
            /// the times take the places of those links.
            /// </summary>
            public (int[] Entered, int[] Left) Numbered()
            {
                var firstChild = new int[Count];
                var nextSibling = new int[Count];
                System.Array.Fill(firstChild, -1);
                var roots = new List<int>();
                for (int k = 0; k < Count; k++)
                {
                    int owner = OwnerOf(k);
                    if (owner < 0)
                    {
                        roots.Add(k);
                        continue;
                    }
                    nextSibling[k] = firstChild[owner];
                    firstChild[owner] = k;
                }
                int[] entered = nextSibling, left = firstChild;
                int clock = 0;
                var pending = new Stack<int>(); // ~k: leave k
                foreach (int root in roots)
                {
                    pending.Push(root);
                    while (pending.TryPop(out int next))
                    {
                        if (next < 0)
                        {
                            left[~next] = clock++;
                            continue;
                        }
                        pending.Push(~next);
                        for (int child = firstChild[next]; child >= 0; child = nextSibling[child])
                            pending.Push(child);
                        entered[next] = clock++;
                    }
                }
                return (entered, left);
            }
        }
    }
}
