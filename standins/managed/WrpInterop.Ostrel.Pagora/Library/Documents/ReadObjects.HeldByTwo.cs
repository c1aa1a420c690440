using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What two objects hold as theirs. A child of an object's own that
    /// another object holds as its own child too (Damage.OwnChildHeldTwice),
    /// and a setting one object holds while another owns it
    /// (Damage.SettingHeldByAnother), are kept by one: the owner keeps it,
    /// and each other holder gets a copy of its own, which reads the same.
    /// Each asks EarlierDamage whether a document's version refuses the
    /// damage instead.
    /// </summary>
    internal sealed partial class ReadObjects
    {
        /// <summary>
        /// Keeps each child of an object's own alone in one holder. Another
        /// object may hold such a child as its own child too
        /// (OwnerKinds.HeldTwice): a notes slide's shapes given as a
        /// reference to the master's shape list, a text frame two boxes hold,
        /// a notes slide two notes managers name. Both would show what either
        /// adds, and once one goes, the other would hold none. A build that
        /// landed read such damage unmended and wrote it back in its own
        /// version (Damage.OwnChildHeldTwice), so it is mended in every
        /// version. The holder its node names its owner keeps it (the first
        /// met, when the node names neither). Each other holder gets a copy
        /// of its own (Make.Clone, its ids given as an older document's
        /// lacking ones are), which reads the same. The save holds each child
        /// once, whatever the order of the references and the node.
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
                GiveCopy(other, held, child);
                child.Owner = owner;
                kinds.KeptBy(child, owner, owned);
            }
        }

        /// <summary>
        /// Gives each object that holds a setting another object owns a copy
        /// of its own (Damage.SettingHeldByAnother): a box given another
        /// box's link, a portion format another's font, an effect another's
        /// timing (HandOver.HoldsSetting); so does an object that holds its
        /// own setting under a second property too (a box's link given as its
        /// mouse-over link). The store keeps a setting handed over so. Every
        /// landed build wrote such a value as a reference to the giver's, so
        /// that it went with the giver. The owner keeps the setting, under the
        /// first property that holds it, and each other holder, or property,
        /// gets a copy, which reads the same.
        /// A holder that lies under the setting gets none: it refers to the
        /// setting as to anything it lies in. Only the values a node refers
        /// to, or whose node names another owner than the one it lies in
        /// (`readIn`), can be held so.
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

        /// <summary>Gives `holder` a copy of its own of `value` wherever its store holds it as a setting another object owns, or as its own setting under more than one property.</summary>
        private static void OwnSetting(StandInObject holder, StandInObject value, int version, string path)
        {
            if (value.Owner == null || value is IProcessValue)
                return;
            List<string>? held = null;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, value) && HandOver.HoldsSetting(holder.GetType(), PropertyKey.For(entry.Key)))
                    (held ??= new List<string>(1)).Add(entry.Key);
            }
            if (held == null || HandOver.LiesUnder(holder, value))
                return;
            foreach (string property in ReferenceEquals(value.Owner, holder) ? held.Skip(1) : held)
            {
                if (EarlierDamage.Refuses(version, Damage.SettingHeldByAnother))
                    throw DocumentFile.Corrupt($"the {value.GetType().Name} is held by {Nouns.WithArticle(holder.GetType())} and owned by {Nouns.WithArticle(value.Owner.GetType())}",
                                               $"{DocumentPaths.Of(holder, Owners.Root(holder), path)}.{property}");
                GiveCopy(holder, property, value);
            }
        }

        /// <summary>Puts in `property` of `holder` a copy of `value` of its own (Make.Clone), which reads the same.</summary>
        private static void GiveCopy(StandInObject holder, string property, StandInObject value)
        {
            StandInObject copy = Make.Clone(value);
            copy.Loose = Looseness.OnItsOwn;
            copy.Owner = holder;
            holder.PropertyStore[property] = copy;
        }
    }
}
