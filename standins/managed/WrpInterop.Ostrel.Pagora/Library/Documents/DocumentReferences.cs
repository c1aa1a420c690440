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
    /// </summary>
    internal sealed class DocumentReferences
    {
        private const int MaxOwnerWalk = 4096;
        private const int FewChildren = 64; // compared pair by pair for one held twice

        private readonly Dictionary<StandInObject, Referred> _referrers;
        private readonly HashSet<StandInObject> _metAgain = new(ReferenceEqualityComparer.Instance); // besides those with referrers
        private readonly HashSet<StandInObject> _reached = new(ReferenceEqualityComparer.Instance); // walked from a referrer
        private readonly HashSet<StandInObject> _ownersOfUnheld = new(ReferenceEqualityComparer.Instance); // OwnsUnheld
        private readonly List<StandInObject> _children = new(); // of the holder being walked
        private readonly Stack<StandInObject> _pending = new();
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

        public DocumentReferences(StandInObject root)
        {
            _pending.Push(root);
            Walk(Pass.Counting);
            _referrers = new(_references, ReferenceEqualityComparer.Instance);
            _pending.Push(root);
            Walk(Pass.Tree);
            foreach (KeyValuePair<StandInObject, Referred> entry in _referrers)
            {
                if (MarkWalked(entry.Key))
                    _pending.Push(entry.Key);
            }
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
                if (target.Owner is not StandInObject owner || _ownersOfUnheld.Contains(owner))
                    continue;
                held ??= new Dictionary<StandInObject, HashSet<StandInObject>>(ReferenceEqualityComparer.Instance);
                if (!held.TryGetValue(owner, out HashSet<StandInObject>? values))
                    held[owner] = values = new HashSet<StandInObject>(owner.HeldObjects(), ReferenceEqualityComparer.Instance);
                if (!values.Contains(target))
                    _ownersOfUnheld.Add(owner);
            }
        }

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
                foreach (object? held in holder.HeldValues())
                    Note(holder, held, pass);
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
                case StandInObject child when ReferenceEquals(child.Owner, holder):
                    _children.Add(child);
                    break;
                case StandInObject when pass == Pass.Counting:
                    _references++;
                    break;
                case StandInObject target:
                    if (target.Owner != null)
                        _metAgain.Add(target.Owner);
                    if (pass == Pass.Tree)
                    {
                        NoteReferrer(target, holder);
                        if (target.Owner == null && _reached.Add(target))
                            _pending.Push(target);
                    }
                    else if (_referrers.ContainsKey(target))
                    {
                        if (MarkWalked(target))
                            _pending.Push(target);
                    }
                    else
                    {
                        _metAgain.Add(target);
                        if (_reached.Add(target))
                            _pending.Push(target);
                    }
                    break;
                case object?[] values:
                    foreach (object? value in values)
                        Note(holder, value, pass);
                    break;
            }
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
                        _metAgain.Add(child);
                }
                return;
            }
            for (int k = 1; k < _children.Count; k++)
            {
                for (int j = 0; j < k; j++)
                {
                    if (ReferenceEquals(_children[j], _children[k]))
                        _metAgain.Add(_children[k]);
                }
            }
        }
    }
}
