using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Who holds what among the objects of a document about to be written,
    /// found by a walk down the owner tree of its root before anything is
    /// written: each object is reached from the holder that owns it, an
    /// object without an owner from the first holder that refers to it.
    ///
    /// - The holders that refer to an object without owning it give whether
    ///   anything outside a part of the tree refers to it
    ///   (IsReferredFromOutside; RebuiltChildren).
    /// - The writer meets an object more than once only when it is referred
    ///   to, held twice by its owner, or is the owner of one referred to (an
    ///   object written away from its owner names it): the writer keeps the
    ///   ids of those only (MayMeetAgain). An object referred to but owned
    ///   elsewhere is written where the writer meets it, so what it holds is
    ///   walked for this too (not for the referrers).
    /// - An owner that does not hold what it owns (a workbook the cell
    ///   collections it made, which a series' name holds) is named where that
    ///   is written, so it is written itself (OwnsUnheld; RebuiltChildren).
    ///
    /// For a document of chosen slides (DocumentSubset) the walk is of what
    /// the document writes: the owners are those the document gives, and
    /// neither what it leaves out nor what is referred to under that is
    /// walked. Each object it meets held by one that does not own it is told
    /// to the subset (DocumentSubset.Holding), which may then give objects of
    /// the slides left out to lists the document keeps (DocumentSubset.Reckon):
    /// the walk is then made again with the owners so given.
    /// </summary>
    internal sealed class DocumentReferences
    {
        private const int MaxOwnerWalk = 4096;
        private const int FewChildren = 64; // compared pair by pair for one held twice

        private Dictionary<StandInObject, Referred> _referrers = null!; // made by each WalkAll, once the references are counted
        private readonly HashSet<StandInObject> _metAgain = new(ReferenceEqualityComparer.Instance); // besides those with referrers
        private readonly HashSet<StandInObject> _heldTwice = new(ReferenceEqualityComparer.Instance); // by their owner (NoteHeldTwice)
        private readonly HashSet<StandInObject> _reached = new(ReferenceEqualityComparer.Instance); // walked from a referrer
        private readonly HashSet<StandInObject> _ownersOfUnheld = new(ReferenceEqualityComparer.Instance); // OwnsUnheld
        private readonly List<StandInObject> _children = new(); // of the holder being walked
        private readonly Stack<StandInObject> _pending = new();
        private readonly DocumentSubset? _subset;
        private int _references; // counted

        /// <summary>The holders that refer to an object (a holder, or a List of them), and whether what it holds is walked.</summary>
        private struct Referred
        {
            public object Holders;
            public bool Walked;
        }

        /// <summary>The walks: counting the references of the tree (room for the referrers at once, no table left behind as it grows), then the tree, then what is owned elsewhere.</summary>
        private enum Pass
        {
            Counting,
            Tree,
            OwnedElsewhere,
        }

        /// <param name="subset">What a document of chosen slides leaves out, for such a document.</param>
        public DocumentReferences(StandInObject root, DocumentSubset? subset = null)
        {
            _subset = subset;
            do
                WalkAll(root);
            while (subset != null && subset.Reckon());
        }

        /// <summary>Notes who holds what under `root`, by the walks in turn, afresh.</summary>
        private void WalkAll(StandInObject root)
        {
            _metAgain.Clear();
            _heldTwice.Clear();
            _reached.Clear();
            _ownersOfUnheld.Clear();
            _references = 0;
            _pending.Push(root);
            Walk(Pass.Counting);
            _referrers = new(_references, ReferenceEqualityComparer.Instance);
            _pending.Push(root);
            Walk(Pass.Tree);
            foreach (KeyValuePair<StandInObject, Referred> entry in _referrers)
                WalkOwnedElsewhere(entry.Key);
            Walk(Pass.OwnedElsewhere);
            FindOwnersOfUnheld();
        }

        /// <summary>Whether `value` owns an object it does not hold, which the document holds elsewhere.</summary>
        public bool OwnsUnheld(StandInObject value) => _ownersOfUnheld.Contains(value);

        /// <summary>Notes the owners of the objects referred to that their owner does not hold, reading each owner's values once.</summary>
        private void FindOwnersOfUnheld()
        {
            Dictionary<StandInObject, HashSet<StandInObject>>? held = null;
            foreach (StandInObject target in _referrers.Keys)
            {
                if (OwnerOf(target) is not StandInObject owner || _ownersOfUnheld.Contains(owner))
                    continue;
                held ??= new Dictionary<StandInObject, HashSet<StandInObject>>(ReferenceEqualityComparer.Instance);
                if (!held.TryGetValue(owner, out HashSet<StandInObject>? values))
                    held[owner] = values = new HashSet<StandInObject>(owner.HeldObjects(), ReferenceEqualityComparer.Instance);
                if (!values.Contains(target))
                    _ownersOfUnheld.Add(owner);
            }
        }

        /// <summary>Whether the owner of `value` holds it more than once, in its items or its properties: asked of each item a list writes as its own (ObjectGraphWriter.CheckListedOnce), at once where none is.</summary>
        public bool HeldTwiceByItsOwner(StandInObject value) => _heldTwice.Count > 0 && _heldTwice.Contains(value);

        /// <summary>Whether the writer may meet `value` more than once.</summary>
        public bool MayMeetAgain(StandInObject value) => _referrers.ContainsKey(value) || _metAgain.Contains(value);

        /// <summary>Whether an object outside `root` refers to `value`.</summary>
        public bool IsReferredFromOutside(StandInObject value, StandInObject root)
        {
            switch (_referrers.GetValueOrDefault(value).Holders)
            {
                case StandInObject holder:
                    return !IsUnder(holder, root);
                case List<StandInObject> holders:
                    foreach (StandInObject holder in holders)
                    {
                        if (!IsUnder(holder, root))
                            return true;
                    }
                    return false;
                default:
                    return false;
            }
        }

        /// <summary>Whether `value` is `root` or lies under it; an owner chain too long to walk counts as not.</summary>
        public static bool IsUnder(StandInObject value, StandInObject root)
        {
            int steps = 0;
            for (StandInObject? current = value; current != null && steps < MaxOwnerWalk; current = current.Owner, steps++)
            {
                if (ReferenceEquals(current, root))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Walks down from the objects pending: the owner tree of the root,
        /// counting the references it holds (the objects without an owner it
        /// refers to are not walked then), or noting the referrers; or what the
        /// objects referred to but owned elsewhere hold, noting only what the
        /// writer meets again (an object walked in the tree before it was
        /// found referred to is walked again).
        /// </summary>
        private void Walk(Pass pass)
        {
            while (_pending.TryPop(out StandInObject? holder))
            {
                if (pass == Pass.Tree)
                    MarkWalked(holder);
                foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
                    Note(holder, entry.Value, pass);
                foreach (object? item in ItemsOf(holder))
                    Note(holder, item, pass);
                if (pass != Pass.Counting)
                    NoteHeldTwice();
                foreach (StandInObject child in _children)
                    _pending.Push(child);
                _children.Clear();
            }
        }

        private void Note(StandInObject holder, object? held, Pass pass)
        {
            switch (held)
            {
                case StandInObject value:
                    if (pass != Pass.Counting && _subset != null && !ReferenceEquals(value.Owner, holder))
                        _subset.Holding(holder, value);
                    if (ReferenceEquals(OwnerOf(value), holder))
                    {
                        if (_subset == null || !_subset.LeavesOut(value))
                            _children.Add(value);
                    }
                    else if (pass == Pass.Counting)
                        _references++;
                    else
                        NoteReference(holder, value, pass);
                    break;
                case object?[] values:
                    foreach (object? value in values)
                        Note(holder, value, pass);
                    break;
            }
        }

        private void NoteReference(StandInObject holder, StandInObject target, Pass pass)
        {
            if (OwnerOf(target) is StandInObject owner)
                _metAgain.Add(owner);
            if (pass == Pass.Tree)
            {
                NoteReferrer(target, holder);
                if (target.Owner == null && _reached.Add(target))
                    _pending.Push(target);
            }
            else if (_referrers.ContainsKey(target))
                WalkOwnedElsewhere(target);
            else
            {
                _metAgain.Add(target);
                WalkOwnedElsewhere(target);
            }
        }

        /// <summary>The owner of `value` in the document written (a document of chosen slides may give it another).</summary>
        private StandInObject? OwnerOf(StandInObject value) => _subset == null ? value.Owner : _subset.Owners.OwnerOf(value);

        /// <summary>The items of `holder` the document writes from: all, or the chosen slides (DocumentSubset.ItemsChosen).</summary>
        private ReadOnlySpan<object?> ItemsOf(StandInObject holder) =>
            _subset?.ItemsChosen(holder) is object?[] chosen ? chosen : holder.HeldItems;

        /// <summary>Walks what `target`, referred to and owned elsewhere, holds, once, unless the document leaves it out.</summary>
        private void WalkOwnedElsewhere(StandInObject target)
        {
            if ((_subset == null || !_subset.LeavesOutOrUnder(target)) &&
                (_referrers.ContainsKey(target) ? MarkWalked(target) : _reached.Add(target)))
                _pending.Push(target);
        }

        /// <summary>Marks an object, if it is referred to, walked; true when it is referred to and was not yet.</summary>
        private bool MarkWalked(StandInObject value)
        {
            ref Referred referred = ref CollectionsMarshal.GetValueRefOrNullRef(_referrers, value);
            if (Unsafe.IsNullRef(ref referred) || referred.Walked)
                return false;
            referred.Walked = true;
            return true;
        }

        private void NoteReferrer(StandInObject target, StandInObject holder)
        {
            ref Referred referred = ref CollectionsMarshal.GetValueRefOrAddDefault(_referrers, target, out bool known);
            if (!known)
                referred.Holders = holder;
            else if (referred.Holders is List<StandInObject> holders)
                holders.Add(holder);
            else
                referred.Holders = new List<StandInObject>(2) { (StandInObject)referred.Holders, holder };
        }

        /// <summary>Notes the children of the holder just walked that it holds more than once.</summary>
        private void NoteHeldTwice()
        {
            if (_children.Count > FewChildren)
            {
                var seen = new HashSet<StandInObject>(_children.Count, ReferenceEqualityComparer.Instance);
                foreach (StandInObject child in _children)
                {
                    if (!seen.Add(child))
                        NoteHeldTwice(child);
                }
                return;
            }
            for (int k = 1; k < _children.Count; k++)
            {
                for (int j = 0; j < k; j++)
                {
                    if (ReferenceEquals(_children[j], _children[k]))
                        NoteHeldTwice(_children[k]);
                }
            }
        }

        private void NoteHeldTwice(StandInObject child)
        {
            _metAgain.Add(child);
            _heldTwice.Add(child);
        }
    }
}
