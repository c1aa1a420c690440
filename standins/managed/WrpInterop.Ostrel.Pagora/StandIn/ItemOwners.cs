using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Who owns an object that lists hold: the one rule that adoption, a
    /// removal, a document of chosen slides, a copy and the reader ask. An
    /// object without an owner belongs to the first list or store that takes
    /// it (Owners.Adopt). Where it needs another (its owner lets it go while
    /// other lists hold it, or leaves with what it lies under:
    /// References.Takers; a document takes it in while its owner lies in
    /// none: Owners.Take, TakesOver; a copy holds it without its owner:
    /// Make.Clone; a document read back lists it where its owner does not
    /// hold it: ReadObjects.OwnedByTheirKind), the lists that hold it and do
    /// not lie under it (MayOwn) are asked in order, and the first one that
    /// lies in a document takes it, else the first one (First): the order
    /// they took it in (a
    /// removal asks the list that owns it, when that stays, then its
    /// referrers, noted as they took it), or stand in (a copy and a reader
    /// meet them as the source or the document lists them).
    ///
    /// An instance is the owners as they will be once some objects have
    /// passed on to new owners (Passed): what a removal then applies and a
    /// document of chosen slides writes (OwnerOf).
    /// </summary>
    internal sealed class ItemOwners
    {
        private readonly Dictionary<StandInObject, StandInObject> _passed;

        /// <summary>The owners as they are: no object passed on.</summary>
        public static readonly ItemOwners AsTheyAre = new();

        /// <param name="expected">How many objects may pass on, at most: room for them is made at once.</param>
        public ItemOwners(int expected = 0) => _passed = new(expected, ReferenceEqualityComparer.Instance);

        /// <summary>The objects that pass on, each with the list that takes it.</summary>
        public IReadOnlyDictionary<StandInObject, StandInObject> Passed => _passed;

        /// <summary>
        /// Notes that `item` passes on to `taker`, instead of a list noted
        /// before, or stays with its owner when `taker` is that (not on
        /// AsTheyAre).
        /// </summary>
        public void PassOn(StandInObject item, StandInObject taker)
        {
            if (ReferenceEquals(this, AsTheyAre))
                throw new InvalidOperationException("The owners as they are take no new owner.");
            if (ReferenceEquals(taker, item.Owner))
                _passed.Remove(item);
            else
                _passed[item] = taker;
        }

        /// <summary>The owner `value` has, or will have once the objects passed on have their new owners.</summary>
        public StandInObject? OwnerOf(StandInObject value) =>
            _passed.TryGetValue(value, out StandInObject? taker) ? taker : value.Owner;

        /// <summary>Whether `owner` is `start` or one of its owners, as they will be (OwnerOf).</summary>
        public bool IsOwnedBy(StandInObject start, StandInObject owner)
        {
            for (StandInObject? current = start; current != null; current = OwnerOf(current))
            {
                if (ReferenceEquals(current, owner))
                    return true;
            }
            return false;
        }

        /// <summary>The top of the owner chain of `start`, as it will be (OwnerOf).</summary>
        public StandInObject TopOf(StandInObject start)
        {
            StandInObject current = start;
            while (OwnerOf(current) is StandInObject above)
                current = above;
            return current;
        }

        /// <summary>
        /// Whether `list` may own `item`: it does not lie under it, as the
        /// owners will be (an object never lies under what it owns, so that
        /// every walk up the owners ends).
        /// </summary>
        public bool MayOwn(StandInObject list, StandInObject item) => !IsOwnedBy(list, item);

        /// <summary>
        /// Whether `holder`, which lies in a document and holds (or takes)
        /// `item` among its items (`asItem`) or in its store, takes it over
        /// from its owner (Owners.Take): the tie rule as a document takes an
        /// object in, when the owner lies in no document, the holder is a list
        /// that holds what it is handed (ObjectRules.SharesItems) or a store
        /// (a fraction its numerator, which a block in no deck owns), and it
        /// may own the item. A child of the holder's own that another store
        /// took over while the holder lay in no document (a math array's
        /// arguments, given to a chart cell before the array) comes back to
        /// the holder, wherever its owner lies: a document has the holder own
        /// its children (ObjectRules.HoldsAsChild), and the store it leaves
        /// holds it still.
        /// </summary>
        public static bool TakesOver(StandInObject holder, StandInObject item, bool asItem) =>
            item.Owner is StandInObject owner && !ReferenceEquals(owner, holder) &&
            (!owner.Top.IsDocument || !asItem && ObjectRules.HoldsAsChild(holder, item)) &&
            (!asItem || ObjectRules.SharesItems(holder.GetType())) && AsTheyAre.MayOwn(holder, item);

        /// <summary>
        /// The tie rule: of `lists` (those that hold an item and may own it,
        /// in the order they took it or stand), the first that lies in a
        /// document (as the owners will be), else the first; null when there
        /// is none.
        /// </summary>
        public StandInObject? First(IEnumerable<StandInObject> lists) => First(lists, list => TopOf(list).IsDocument);

        /// <summary>The tie rule (First above), where `inDocument` tells whether a list lies in a document (a copy's lie in none).</summary>
        public static StandInObject? First(IEnumerable<StandInObject> lists, Func<StandInObject, bool> inDocument)
        {
            StandInObject? chosen = null;
            foreach (StandInObject list in lists)
            {
                if (Choose(ref chosen, list, inDocument(list)))
                    break;
            }
            return chosen;
        }

        /// <summary>
        /// The tie rule one list at a time, for a caller that meets the lists
        /// as it walks (References.Takers, where each is one of thousands of
        /// questions): `list`, which lies in a document or not, is chosen when
        /// it does, else `chosen` is the first list met; true once the choice
        /// is made for good.
        /// </summary>
        public static bool Choose(ref StandInObject? chosen, StandInObject list, bool inDocument)
        {
            if (inDocument)
            {
                chosen = list;
                return true;
            }
            chosen ??= list;
            return false;
        }
    }
}
