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
    /// An effective view keeps what it holds as its own
    /// (Damage.ViewHoldingAnothersObject). Each asks EarlierDamage whether a
    /// document's version refuses the damage instead.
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
        /// Makes each setting an effective view read holds as a child of its
        /// own (UnstoredChildren.OwnChildren) the view's: a view shows what its
        /// format showed when it was made, and holds none of the format's
        /// objects (EffectiveData). Builds before views held copies
        /// (Damage.ViewHoldingAnothersObject: 88bdfad, 85394e4) wrote a view
        /// that a member typed object was given holding its format's font (a
        /// portion format's Latin font, a theme's fonts' Latin font), and a
        /// theme view holding its schemes' views owned by the schemes. Where
        /// the owner holds the object still (the format's own font), the view
        /// gets a copy, which reads the same, and the owner keeps it; where it
        /// holds it no longer (a font the format replaced after the view was
        /// made, a scheme's view, which no scheme holds), the view takes it.
        /// So the view shows what it showed when it was given, whatever its
        /// format holds now, and nothing the format's owner does reaches it.
        /// A view is mended after the views it holds (a theme view after its
        /// scheme's view, that after its fonts' views), whatever their order
        /// in the document: a copy of a held view then copies what that view
        /// keeps as its own, and no copy holds the format's objects. (Mended
        /// before them, a copy of a scheme's view held its fonts' views still
        /// holding the master theme's fonts, which the first save wrote with
        /// the master's font scheme and the next read gave the views copies
        /// of: the first resave differed from every later one.)
        /// Runs once the named owners are given, before the owner kinds are
        /// found, so that the owner rules see each view's children its own.
        /// </summary>
        private void ViewsKeepTheirOwn(OwnerTree tree, int version, string path)
        {
            var entered = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
            var pending = new Stack<(StandInObject View, bool Held)>(); // Held: the views it holds are mended
            List<(string Property, StandInObject Copy)>? copied = null;
            for (int k = 0; k < tree.Count; k++)
            {
                if (ObjectRules.IsEffectiveView(tree.Objects[k].GetType()))
                    pending.Push((tree.Objects[k], false));
                while (pending.TryPop(out (StandInObject View, bool Held) next))
                {
                    if (next.Held)
                    {
                        KeepOwn(next.View);
                        continue;
                    }
                    if (!entered.Add(next.View))
                        continue;
                    pending.Push((next.View, true));
                    foreach (StandInObject held in next.View.HeldObjects())
                    {
                        if (ObjectRules.IsEffectiveView(held.GetType()) && !entered.Contains(held))
                            pending.Push((held, false));
                    }
                }
            }

            void KeepOwn(StandInObject view)
            {
                IReadOnlySet<string> own = UnstoredChildren.OwnChildren(view.GetType());
                foreach (KeyValuePair<string, object?> entry in view.PropertyStore)
                {
                    if (entry.Value is not StandInObject held || !own.Contains(entry.Key) || HandOver.LiesUnder(held, view) ||
                        HandOver.OfKind(held.GetType()) != Handing.Setting)
                        continue; // its own, or a part of the document it refers to
                    if (EarlierDamage.Refuses(version, Damage.ViewHoldingAnothersObject))
                        throw DocumentFile.Corrupt($"the {held.GetType().Name} {Nouns.WithArticle(view.GetType())} holds as its own is another object's",
                                                   $"{DocumentPaths.Of(view, Owners.Root(view), path)}.{entry.Key}");
                    if (held.Owner is StandInObject owner && owner.HeldObjects().Contains(held, ReferenceEqualityComparer.Instance))
                        (copied ??= []).Add((entry.Key, CopyOf(view, held)));
                    else
                    {
                        held.Owner = view;
                        Rehomed.Add(held);
                    }
                }
                foreach ((string property, StandInObject copy) in copied ?? [])
                    view.PropertyStore[property] = copy;
                copied?.Clear();
            }
        }

        /// <summary>
        /// Gives each object that holds a setting another object owns a copy
        /// of its own (Damage.SettingHeldByAnother), wherever its store holds
        /// it as a setting of its own (HandOver.KeepsAsSetting, the rule the
        /// store keeps): in a property of a setting kind (a box given another
        /// box's link, a portion format another's font, an effect another's
        /// timing), in a member typed object, as a value a method kept there
        /// (a set effect's `to`, a chart cell's value given a box's colour),
        /// or in a list of values there (HandOver.KeepsEachOfAList); so does
        /// an object that holds its own setting under a second property too
        /// (a box's link given as its mouse-over link). Every landed build
        /// wrote such a value as a reference to the giver's, or as a node
        /// under the holder naming the giver its owner (a63965c, for a member
        /// typed object), so that it went with the giver. The owner keeps the
        /// setting, under the first property that holds it, and each other
        /// holder, property or place in a list of values gets a copy, which
        /// reads the same. A holder that lies under the setting gets none: it
        /// refers to the setting as to anything it lies in. Only the values a
        /// node refers to, or whose node names another owner than the one it
        /// lies in (`readIn`), can be held so. So is what a member that takes
        /// any value holds whose node lies under its holder and names an
        /// owner that may hold its kind but does not hold it, whatever its
        /// kind (WrittenAsACopy: a timeline the builds before the managers of
        /// the deck's parts were parts copied into a chart cell's value, its
        /// node naming the giver's slide), and what such a member keeps as its
        /// own whose owner names no object (KeptAsAnyValue: a deck's
        /// signature). Each holder's store is read once, for all the values it
        /// holds so.
        /// </summary>
        private void SettingsOfTheirOwn(Dictionary<StandInObject, StandInObject?>? readIn, int version, string path)
        {
            var held = new Dictionary<StandInObject, HashSet<StandInObject>>(ReferenceEqualityComparer.Instance); // by holder, what it may hold so
            void Note(StandInObject holder, StandInObject value)
            {
                if (value.Owner == null || value is IProcessValue)
                    return;
                if (!held.TryGetValue(holder, out HashSet<StandInObject>? values))
                    held[holder] = values = new HashSet<StandInObject>(1, ReferenceEqualityComparer.Instance);
                values.Add(value);
            }
            for (int k = 0; k < _references.Count; k++)
            {
                (StandInObject holder, StandInObject value, bool item) = _references[k];
                if (!item)
                    Note(holder, value);
            }
            if (readIn != null)
            {
                foreach ((StandInObject value, StandInObject? holder) in readIn)
                {
                    if (holder != null)
                        Note(holder, value);
                }
            }
            HashSet<StandInObject> copies = WrittenAsACopy(readIn);
            copies.UnionWith(_keptAsAnyValue);
            foreach ((StandInObject holder, HashSet<StandInObject> values) in held)
                OwnSettings(holder, values, copies, version, path);
        }

        /// <summary>
        /// Of the objects whose node names another owner than the object it
        /// lies in (`readIn`), those a writer copied into that holder: the
        /// owner it names may hold its kind (HeldTypes.MayHoldKind) but does
        /// not hold it, so it stood for no object of that owner's.
        /// </summary>
        private static HashSet<StandInObject> WrittenAsACopy(Dictionary<StandInObject, StandInObject?>? readIn)
        {
            var copies = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
            foreach ((StandInObject value, StandInObject? holder) in readIn ?? [])
            {
                if (holder != null && value.Owner is StandInObject named && !ReferenceEquals(named, holder) &&
                    HeldTypes.MayHoldKind(named.GetType(), value.GetType()) && !named.HeldObjects().Contains(value, ReferenceEqualityComparer.Instance))
                    copies.Add(value);
            }
            return copies;
        }

        /// <summary>
        /// Gives `holder` a copy of its own of each of `values` wherever its
        /// store holds it as a setting another object owns, or as its own
        /// setting under more than one property (SettingsOfTheirOwn): a copy
        /// for each property, and for each place in a list of values, as the
        /// store keeps a setting handed to it (HandOver.Kept); and of each
        /// of `copies` (WrittenAsACopy, KeptAsAnyValue) a member that takes
        /// any value holds, whatever its kind.
        /// </summary>
        private static void OwnSettings(StandInObject holder, HashSet<StandInObject> values, HashSet<StandInObject> copies, int version,
                                        string path)
        {
            Dictionary<StandInObject, string>? first = null; // of each value the holder owns, the first property that holds it
            List<(string Property, object Value)>? copied = null;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                PropertyKey key = PropertyKey.For(entry.Key);
                object? made = entry.Value switch
                {
                    StandInObject value when values.Contains(value) => Own(key, entry.Key, value),
                    object?[] list when HandOver.KeepsEachOfAList(holder.GetType(), key) =>
                        ValueLists.Mapped(list, each => each is StandInObject value && values.Contains(value) ? Own(key, entry.Key, value) : each),
                    _ => entry.Value,
                };
                if (!ReferenceEquals(made, entry.Value))
                    (copied ??= []).Add((entry.Key, made!));
            }
            foreach ((string property, object made) in copied ?? [])
                holder.PropertyStore[property] = made;

            // `value`, held under `property`, as the holder keeps it there: a copy of its own, or itself.
            StandInObject Own(PropertyKey key, string property, StandInObject value)
            {
                bool own = HandOver.KeepsAsSetting(holder.GetType(), key, value) ||
                           copies.Contains(value) && HeldTypes.TakesAnyValue(holder.GetType(), property);
                if (!own || HandOver.LiesUnder(holder, value))
                    return value;
                if (ReferenceEquals(value.Owner, holder) && ((first ??= new(ReferenceEqualityComparer.Instance)).TryAdd(value, property) ||
                                                             first[value] == property))
                    return value; // its owner keeps it under the first property that holds it
                if (EarlierDamage.Refuses(version, Damage.SettingHeldByAnother))
                    throw DocumentFile.Corrupt($"the {value.GetType().Name} is held by {Nouns.WithArticle(holder.GetType())} and owned by {Nouns.WithArticle(value.Owner!.GetType())}",
                                               $"{DocumentPaths.Of(holder, Owners.Root(holder), path)}.{property}");
                return CopyOf(holder, value);
            }
        }

        /// <summary>Puts in `property` of `holder` a copy of `value` of its own (CopyOf).</summary>
        private static void GiveCopy(StandInObject holder, string property, StandInObject value) =>
            holder.PropertyStore[property] = CopyOf(holder, value);

        /// <summary>A copy of `value` (Make.Clone) owned by `holder`, which reads the same.</summary>
        public static StandInObject CopyOf(StandInObject holder, StandInObject value)
        {
            StandInObject copy = Make.Clone(value);
            copy.Loose = Looseness.OnItsOwn;
            copy.Owner = holder;
            return copy;
        }
    }
}
