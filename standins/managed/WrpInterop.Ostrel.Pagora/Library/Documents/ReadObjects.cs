using System.Collections.Generic;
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
    ///
    /// This file notes what a read met and runs the checks in turn (Finish).
    /// Each check lies in a file of its own: the owner mends and their rounds
    /// (ReadObjects.OwnerMends.cs), what two objects hold
    /// (ReadObjects.HeldByTwo.cs), the reference check
    /// (ReadObjects.References.cs) and the process's values
    /// (ReadObjects.ProcessValues.cs). OwnerTree.cs numbers the objects read
    /// for the owner mends and the reference check.
    /// </summary>
    internal sealed partial class ReadObjects
    {
        private readonly ChunkedList<StandInObject> _made = new();
        private readonly ChunkedList<(StandInObject Target, StandInObject Owner, string? Path)> _named = new();
        private readonly ChunkedList<(StandInObject Target, string Path)> _ownedWhereReferred = new();
        private readonly ChunkedList<(StandInObject Holder, StandInObject Value, bool Item)> _references = new();
        private readonly HashSet<StandInObject> _keptAsAnyValue = new(ReferenceEqualityComparer.Instance);

        /// <summary>
        /// The objects of an older document that the reader gave another
        /// owner than the one the document names: one the named owners left
        /// in a loop (BreakLoops), or one whose named owner may not own it
        /// (OwnedByTheirKind). The ids under such an object are mended, not
        /// refused (Damage.IdUnderAMendedOwner,
        /// DocumentIdentifiers.GiveRead). The releases that wrote version 5
        /// never checked those ids where no walk down from the deck reached
        /// them. They carried whatever an older document held there into
        /// their saves: a version-3 layout numbered among the slides, a
        /// slide's id held by another. Clear keeps these objects, for the ids
        /// given once the read is done.
        /// </summary>
        public HashSet<StandInObject> Rehomed { get; } = new(ReferenceEqualityComparer.Instance);

        /// <summary>
        /// Notes `value`, whose owner names no object, as its own of the
        /// member that takes any value it was read in
        /// (Damage.ValueOwnerNamesNoObject): every other such member that
        /// refers to it, and that one where a list owns it, gets a copy of
        /// its own (SettingsOfTheirOwn).
        /// </summary>
        public void KeptAsAnyValue(StandInObject value) => _keptAsAnyValue.Add(value);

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

        /// <summary>Of each object the read noted as an item of a list it met before (Referenced), the first such list.</summary>
        public Dictionary<StandInObject, StandInObject> FirstListsHolding()
        {
            var lists = new Dictionary<StandInObject, StandInObject>(ReferenceEqualityComparer.Instance);
            for (int k = 0; k < _references.Count; k++)
            {
                (StandInObject holder, StandInObject value, bool item) = _references[k];
                if (item)
                    lists.TryAdd(value, holder);
            }
            return lists;
        }

        /// <summary>
        /// Gives the named owners and checks what was read (Clear starts
        /// afresh) in a document of `version` whose content lies at `path`.
        /// Each check is handed the version and asks EarlierDamage whether it
        /// refuses the damage it finds or mends it: damage that version's
        /// writers could not write is refused, the rest mended. The checks
        /// run in this order: the owner mends (BreakLoops, then
        /// OwnedByTheirKind), what two objects hold (ViewsKeepTheirOwn and
        /// OwnChildrenHeldOnce before the owners move, SettingsOfTheirOwn
        /// after), and the reference check (CheckReferences). Last, the
        /// values of the process take the place of the objects read that name
        /// them (TakeValuesOfTheProcess).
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
            BreakLoops(tree, version, readIn, broken);
            ViewsKeepTheirOwn(tree, version, path);
            var kinds = new OwnerKinds(tree.Objects);
            OwnChildrenHeldOnce(kinds, version, path);
            OwnedByTheirKind(tree, kinds, version, path, readIn, broken);
            SettingsOfTheirOwn(readIn, version, path);
            CheckReferences(tree, version, path);
            TakeValuesOfTheProcess();
        }

        /// <summary>Forgets what was read, checked or not.</summary>
        public void Clear()
        {
            _made.Clear();
            _named.Clear();
            _ownedWhereReferred.Clear();
            _references.Clear();
            _keptAsAnyValue.Clear();
        }
    }
}
