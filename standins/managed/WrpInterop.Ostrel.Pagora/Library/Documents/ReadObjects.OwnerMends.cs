using System;
using System.Collections.Generic;
using System.IO;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The owner mends and their rounds. The owners a document names must
    /// make a tree, and each owner must be of a kind that may own its object.
    /// Where they do not, the damage is refused in a document of a version
    /// that refuses it (EarlierDamage: Damage.OwnerUnderIt and the kinds
    /// OwnerKinds.Fault gives), and mended in an older one. A loop of owners
    /// is broken (BreakLoops). An object whose owner may not own it moves to
    /// the owner its kind gives, in rounds until nothing moves
    /// (OwnedByTheirKind, MendingRounds).
    /// </summary>
    internal sealed partial class ReadObjects
    {
        /// <summary>
        /// Walks up from every object once. A loop of named owners is
        /// refused. So is a loop that a default owner closes, where an object
        /// names as its owner one that lies under it (a box its own text
        /// frame), in a document of a version that refuses it
        /// (Damage.OwnerUnderIt): no object of a deck lies under what it
        /// owns. In a document of an earlier version such an object keeps the
        /// owner it was read in instead (`readIn`), which holds it, and the
        /// walk starts again. (OwnedByTheirKind then moves it on where that
        /// owner may not own it.) This mends it as the other owner damage of
        /// those versions is mended. The releases that wrote version 5 saved
        /// such an owner from older documents they opened, and opened it
        /// again: a box's link that names a paragraph's end format as its
        /// owner, under the slide the link targets; a slide its own layout. A
        /// loop of default owners alone is mended where one closes it: that
        /// object gets none, as it had none when saved.
        /// </summary>
        private void BreakLoops(OwnerTree tree, int version, Dictionary<StandInObject, StandInObject?>? readIn,
                                List<(StandInObject Target, StandInObject Owner)> broken)
        {
            bool strict = EarlierDamage.Refuses(version, Damage.OwnerUnderIt);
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
        /// The error of a loop of owners (`loop`, by number). It names the
        /// first object in the loop whose owner the document names under it,
        /// where it names it (one naming itself is refused as it is read). In
        /// a loop of default owners alone it names the first object owned by
        /// the holder of the first reference to it, there (a deferred node
        /// read before any reference, holding what refers to it).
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
        /// Holds each object read to the kinds of owner it may have (`kinds`,
        /// OwnerKinds). An object whose owner may not own it is damage
        /// (OwnerKinds.Fault): a slide whose node a section's start holds and
        /// names no owner, while the slide list lists it; a paragraph's
        /// portions naming a chart cell their owner. A document of a version
        /// that refuses it (EarlierDamage) is refused, naming where the owner
        /// is named, else where the object stands. In a document of an
        /// earlier version the object keeps the owner it was read in
        /// (`readIn`, of the objects named another) where that may own it.
        /// (So a slide off the slide list, named a comment's, stays with the
        /// link it was read in, where its id is checked: the section it
        /// starts, which never keeps a slide of its own, would drop it.) Else
        /// it takes the owner the rule gives, as its writer owned it, never
        /// one under it. The holder it leaves refers to it from then on (the
        /// value that held it, which a save writes as a reference). So a
        /// value that held a list it lies in once mended (a paragraph of a
        /// slide the slide list it was read in) names it as such a value may
        /// (CheckReferences). An object a loop of default owners was broken
        /// at (`broken`) gets its owner back once the mends leave no loop
        /// through it (a deferred portion read before any reference, holding
        /// the paragraph list it lies under, which goes to its text frame).
        /// So what it holds is checked where it lies. Called once the owners
        /// are given and hold no loop, and the children held twice are kept
        /// once (OwnChildrenHeldOnce).
        /// </summary>
        private void OwnedByTheirKind(OwnerTree tree, OwnerKinds kinds, int version, string path,
                                      Dictionary<StandInObject, StandInObject?>? readIn,
                                      List<(StandInObject Target, StandInObject Owner)> broken)
        {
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
        /// Where the place the rule gives `value` (`place`) lies under it,
        /// finds on the way up from `place` the first object whose owner the
        /// document names (`readIn`) and gives it back the owner it was read
        /// in, as an owner under its object is mended (BreakLoops). (A box's
        /// link may name a paragraph's end format under it, once a damaged
        /// owner elsewhere broke the loop that named owner closed.) The next
        /// round may then place `value`. Returns that object, or null when
        /// there is none.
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
    }
}
