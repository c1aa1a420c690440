using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The reference check. No object may lie in itself. An item list that
    /// lists itself or an owner of its own is refused. So is a child of an
    /// object's own that names its holder or an owner of it, which a document
    /// of an earlier version drops instead (Damage.OwnChildHoldingItsHolder,
    /// the versions EarlierDamage gives). Any other value that names what its
    /// object lies in is a reference, which holds nothing, read as it stands.
    /// </summary>
    internal sealed partial class ReadObjects
    {
        /// <summary>
        /// Refuses what would make an object lie in itself. An item list may
        /// not list itself or an owner of its own (a list owns its items or
        /// holds them, ObjectRules.Holds). A property may not name its holder
        /// or an owner of its holder as a child of the holder's own
        /// (UnstoredChildren.OwnChildren: a fraction its numerator, a group
        /// its shapes), nor have named it so until a mend put a copy in its
        /// place (OwnChildrenHeldOnce: the copy holds what it lies in). Any
        /// other value that names its holder or an owner of it is a
        /// reference, which holds nothing. It is read as it stands in every
        /// version: a chart cell's value that names the slide list, its own
        /// worksheets or the cell itself (the API sets any object there); a
        /// link to the slide it stands on; the value an older document's mend
        /// left referring to the list it moved home (a paragraph's value
        /// holding the slide list). Each test walks up from the holder, as
        /// far as the owners go: a document's owners are few deep. Only once
        /// the walks have taken more steps than a few times the objects read
        /// (a document of long chains of owners) is the owner tree numbered
        /// (entered and left, depth first). Each test left is then two
        /// comparisons, and the whole check stays linear in time. In a
        /// document of a version that does not refuse it
        /// (Damage.OwnChildHoldingItsHolder), a child of a property's own
        /// that names an owner of its holder is dropped instead. It reads as
        /// an unset one does: the API never gives a child of an object's own
        /// another object.
        /// </summary>
        private void CheckReferences(OwnerTree tree, int version, string path)
        {
            bool strict = EarlierDamage.Refuses(version, Damage.OwnChildHoldingItsHolder);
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
    }
}
