using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>How a holder takes an object of a kind that another object owns (HandOver).</summary>
    internal enum Handing
    {
        /// <summary>A value that exists only as some holder's (a link, a font, a format, a timing, a path): the holder gets a copy of its own.</summary>
        Setting,

        /// <summary>What stands for a part of the document (a slide, a shape, a cell, a layout, a comment, a section, a medium), or manages such parts (a timeline, a notes slide manager, chart data): a reference.</summary>
        PartOfTheDocument,

        /// <summary>A list that holds what it is handed, or an item of such lists ([SharedItems]): held as it is, by the rule of lists.</summary>
        SharedList,

        /// <summary>An object that acts for whoever holds it (a callback, a controller, a formatter, an interruption token): held as it is.</summary>
        Acting,
    }

    /// <summary>
    /// A setting handed from one object to another is the new holder's own.
    /// When a store takes, for a property whose kind is a setting, or for one
    /// that takes any value (an Object value: a set effect's `to`, a chart
    /// cell's `value`) an object whose kind is one (OfKind), an object
    /// another object owns (a shape given another shape's link, a portion
    /// format another's font, an effect another's timing, a mathematical text
    /// made with a box's portion format), or one it holds itself under another
    /// property, it keeps a copy (Make.Clone) instead: the same values, owned
    /// by the holder, so that nothing the giver does later (removed, its slide
    /// removed, its text replaced, edited, its deck closed) changes the holder,
    /// and no edit through the holder reaches the giver. Where the giver lies
    /// does not matter (this deck, another, under what was removed, no deck):
    /// the copy is checked as an object made in Python is, by what it names
    /// (SameDeck: a link whose target is another deck's slide is refused). A
    /// setting no object holds (one made in Python, one its holder let go, or
    /// one removed) is taken as it is by its next holder, which then owns it;
    /// the deck checks it first as an object on its own, and a refused
    /// hand-over leaves it as it was. A property that takes any value keeps
    /// a copy of a part its holder may let go unseen as well
    /// (CopiedByAnyValue: a VBA project's reference, a deck's signature),
    /// wherever that part lies, in a list or none. Every other
    /// kind keeps its rule: a part of the document is referred to, a shared
    /// list holds what it is handed, an acting object is held as it is. A list
    /// of values given to a property that takes any value is a list of values,
    /// each held by its kind as if given alone. A holder removed from its deck
    /// (one under an object removed from it) holds no list that holds what it
    /// is handed that a deck holds, but a copy of its own (Apart): handed one,
    /// it keeps a copy; holding one when it is removed (handed it before, or
    /// the list's owner, which passed it to a holder left in the deck), it
    /// gets a copy then (References.Removed). So it never takes the deck's
    /// list over when the list's owner goes, and no edit through it reaches
    /// the deck.
    /// </summary>
    internal static class HandOver
    {
        private static readonly ConcurrentDictionary<Type, Handing> s_kinds = new();
        private static readonly ConcurrentDictionary<(Type, string), bool> s_settings = new();

        /// <summary>
        /// `value` as `holder` keeps it under `key`: a copy of its own when
        /// it is a setting the summary says is copied, or what a closed deck
        /// outlived (OfAClosedDeck), or a list of a deck handed to a holder
        /// apart from it (Apart), else itself; a list of values with each of
        /// its objects so kept (KeepsEachOfAList), by the one rule for an
        /// object alone. Called before the deck checks the value (SameDeck),
        /// which then checks the copy. `asTheyAre`: the settings it takes as
        /// they are though they still name an owner that let them go, or were
        /// removed, which the deck checks as objects on their own, and which
        /// become so only once the deck took them (OnTheirOwn): a refused
        /// hand-over leaves them as they were.
        /// </summary>
        public static object? Kept(StandInObject holder, PropertyKey key, object? value, out List<StandInObject>? asTheyAre)
        {
            List<StandInObject>? onTheirOwn = null;
            List<StandInObject>? apart = holder.Top.Loose == Looseness.Removed
                ? ObjectRules.ListsHeld(holder, key.Name, value).Where(list => list.Top.IsDocument).ToList() // the lists it holds as lists
                : null;
            object? KeptOne(object? each) =>
                each is not StandInObject given ? each
                : apart != null && apart.Contains(given) ? Make.Clone(given)
                : OfAClosedDeck(holder, given) ? CopyOf(given)
                : KeepsAsSetting(holder.GetType(), key, given) ? KeptSetting(holder, key, given, ref onTheirOwn)
                : given;
            object? kept = value is not object?[] list ? KeptOne(value)
                : KeepsEachOfAList(holder.GetType(), key) ? ValueLists.Mapped(list, KeptOne)
                : value;
            asTheyAre = onTheirOwn;
            return kept;
        }

        /// <summary>
        /// Whether an object of `holder` keeps `value`, held under `key`
        /// (alone, or in a list of values there), as a value of its own: the
        /// property's kind is a setting (HoldsSetting), or the property takes
        /// any value and `value` is of a kind such a property copies
        /// (CopiedByAnyValue). The store asks it of what it takes, and the
        /// reader of what a document holds, so that both keep the same values
        /// as copies.
        /// </summary>
        public static bool KeepsAsSetting(Type holder, PropertyKey key, StandInObject value) =>
            HeldTypes.TakesAnyValue(holder, key.Name) ? CopiedByAnyValue(value.GetType()) : HoldsSetting(holder, key);

        /// <summary>
        /// Whether a property that takes any value keeps a copy of its own of
        /// an object of `kind`, by what the kind is (OfKind): a setting; or a
        /// part of the document that its holder may let go unseen
        /// (LetGoUnseen: a VBA project's reference or module, a deck's
        /// signature, a colour's operation), whose going no reference to it
        /// follows, so that the member would keep naming a holder the
        /// document no longer holds. Every other part (a slide, a shape, a
        /// cell, a paragraph) goes only by a removal, which every reference
        /// to it follows (References.Removed): the member refers to it, and
        /// reads None once it is gone.
        /// </summary>
        public static bool CopiedByAnyValue(Type kind) =>
            s_copiedByAnyValue.GetOrAdd(kind, static kind => OfKind(kind) switch
            {
                Handing.Setting => true,
                Handing.PartOfTheDocument => LetGoUnseen(kind),
                _ => false,
            });

        private static readonly ConcurrentDictionary<Type, bool> s_copiedByAnyValue = new();

        /// <summary>
        /// Whether an object of `kind`, an item of the API's lists, may leave
        /// the document without a removal (References.Removed): some list
        /// that holds such items lies, through the settings that hold it, in
        /// a setting a setter replaces (UnseenHolder: a VBA project, whose
        /// references and modules go with it when the deck's project is set
        /// to None or replaced; a colour, whose operations go with it), or in
        /// a member of the deck the document keeps apart from its object
        /// graph (PresentationSaver.OwnMembers: the deck's signatures).
        /// </summary>
        private static bool LetGoUnseen(Type kind)
        {
            var asking = new HashSet<Type>();
            foreach ((Type list, Type item) in HeldTypes.ItemKinds())
            {
                if (item.IsAssignableFrom(kind) && UnseenHolder(list, asking))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether an object of `kind`, held in its holder's store, may be let
        /// go with no removal: it is a setting a setter replaces, or some
        /// place that may hold it is a member of the deck the document keeps
        /// apart, or lies in a setting that may be let go so. A part holding
        /// it goes only by a removal. `asking`: the kinds asked on the way.
        /// </summary>
        private static bool UnseenHolder(Type kind, HashSet<Type> asking)
        {
            if (!asking.Add(kind))
                return false;
            if (OfKind(kind) == Handing.Setting && HeldTypes.SetterTakes(kind))
                return true;
            foreach ((Type holder, string property) in HeldTypes.PlacesOf(kind))
            {
                bool unseen = holder.IsAssignableFrom(typeof(Ostrel.Pagora.Presentation))
                    ? Ostrel.StandIn.Library.PresentationSaver.OwnMembers.Contains(property)
                    : OfKind(holder) == Handing.Setting && UnseenHolder(holder, asking);
                if (unseen)
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether a list of values that an object of `holder` holds under
        /// `key` keeps each of its objects as if it were held there alone
        /// (KeepsAsSetting): the property takes any value (a chart cell's
        /// value given a Python list). Any other list is kept as it is.
        /// </summary>
        public static bool KeepsEachOfAList(Type holder, PropertyKey key) => HeldTypes.TakesAnyValue(holder, key.Name);

        /// <summary>
        /// The objects `holder` holds as settings of its own (KeepsAsSetting):
        /// its stored values, and the objects of the lists of values there
        /// that keep each of their objects so (KeepsEachOfAList), however
        /// deep, in order.
        /// </summary>
        public static IEnumerable<StandInObject> SettingsHeld(StandInObject holder)
        {
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                PropertyKey key = PropertyKey.For(entry.Key);
                if (entry.Value is StandInObject value && KeepsAsSetting(holder.GetType(), key, value))
                    yield return value;
                else if (entry.Value is object?[] list && KeepsEachOfAList(holder.GetType(), key))
                {
                    foreach (StandInObject each in ValueLists.Objects(list))
                    {
                        if (KeepsAsSetting(holder.GetType(), key, each))
                            yield return each;
                    }
                }
            }
        }

        /// <summary>Makes each setting Kept takes as it is (`asTheyAre`) an object on its own, once the deck has taken it: its holder then adopts it.</summary>
        public static void OnTheirOwn(List<StandInObject>? asTheyAre)
        {
            if (asTheyAre == null)
                return;
            foreach (StandInObject setting in asTheyAre)
            {
                setting.Owner = null;
                setting.Loose = Looseness.OnItsOwn;
            }
        }

        /// <summary>`given`, a setting, as `holder` keeps it under `key` (the summary); one taken as it is that is not on its own yet is added to `asTheyAre` (Kept).</summary>
        private static StandInObject KeptSetting(StandInObject holder, PropertyKey key, StandInObject given, ref List<StandInObject>? asTheyAre)
        {
            if (given.IsDocument || given.Loose == Looseness.OfTheProcess)
                return given;
            if (given.Owner is not StandInObject owner || !Holds(owner, given))
            {
                if (OfKind(given.GetType()) == Handing.PartOfTheDocument)
                    return CopyOf(given); // a part no list holds (never added, or removed): a copy too, one answer wherever it lies
                if (given.Owner != null || given.Loose != Looseness.OnItsOwn)
                    (asTheyAre ??= []).Add(given); // one no object holds (made in Python, let go or removed): taken as it is
                return given;
            }
            if (ReferenceEquals(owner, holder) && !HeldElsewhere(holder, key, given))
                return given; // its own, made for this property
            if (LiesUnder(holder, given))
                return given; // a copy would hold its holder: what names an object it lies under refers to it
            return CopyOf(given);
        }

        /// <summary>A copy of `given`, a value on its own until the holder adopts it: what it names is checked (SameDeck).</summary>
        public static StandInObject CopyOf(StandInObject given)
        {
            StandInObject copy = Make.Clone(given);
            copy.Loose = Looseness.OnItsOwn;
            return copy;
        }

        /// <summary>
        /// Whether `given` is a setting a closed deck outlived, or lies under
        /// one (ClosedDecks: a colour operation of a closed deck's fill),
        /// outside `holder`'s own: what any holder takes of it is a copy
        /// (CopyOf), a store (KeptSetting) and an item list (ItemCollection.Admitted)
        /// alike, so nothing of the closed deck comes to lie in another.
        /// </summary>
        public static bool OfAClosedDeck(StandInObject holder, StandInObject given) =>
            given.Top is { Loose: Looseness.Outlived } top && !ReferenceEquals(top, holder.Top);

        /// <summary>
        /// Whether `given`, which `holder` holds, or would hold, under `key` as
        /// a list that holds what it is handed (ObjectRules.HoldsAsList: an
        /// effect its behaviours, alone or in a list of values), lies in a deck
        /// while `holder` was removed from its own: such a holder keeps a copy
        /// of its own (the summary), handed the list once removed (Kept) or
        /// holding it when it is removed (References.Removed), so that it never
        /// holds a list of a deck.
        /// </summary>
        public static bool Apart(StandInObject holder, PropertyKey key, StandInObject given) =>
            holder.Top.Loose == Looseness.Removed && given.Top.IsDocument && ObjectRules.HoldsAsList(holder, key.Name, given);

        /// <summary>Whether `value` is `holder` or an owner of it, however far up.</summary>
        public static bool LiesUnder(StandInObject holder, StandInObject value)
        {
            for (StandInObject? up = holder; up != null; up = up.Owner)
            {
                if (ReferenceEquals(up, value))
                    return true;
            }
            return false;
        }

        /// <summary>Whether `owner` still holds `given` (in its store, its items or a list of values there): it let go of it else.</summary>
        private static bool Holds(StandInObject owner, StandInObject given)
        {
            foreach (StandInObject held in owner.HeldObjects())
            {
                if (ReferenceEquals(held, given))
                    return true;
            }
            return false;
        }

        /// <summary>Whether `holder` stores `given` under another property than `key`.</summary>
        private static bool HeldElsewhere(StandInObject holder, PropertyKey key, StandInObject given)
        {
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, given) && entry.Key != key.Name)
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `key` of an object of `holder` holds a setting: each kind
        /// its getters give (HeldTypes) is one (OfKind), or is an item of a
        /// [SharedItems] list held by a property the API sets (a shape's blur
        /// effect, which an image's operations may list too), which is a
        /// setting of its holder's; what such a list holds by a property only
        /// a constructor fills (a fraction's numerator) keeps the rule of
        /// lists. A property that takes any value (an Object value, a chart
        /// cell's) holds none by its type: each value decides by its own kind
        /// (Kept).
        /// </summary>
        public static bool HoldsSetting(Type holder, PropertyKey key) =>
            key.IsNumbered ? s_settings.GetOrAdd((holder, key.Name), static entry => Settles(entry.Item1, entry.Item2)) : Settles(holder, key.Name);

        private static bool Settles(Type holder, string property)
        {
            Type[] held = HeldTypes.Of(holder, property);
            if (held.Length == 0)
                return false;
            foreach (Type kind in held)
            {
                Handing handing = OfKind(kind);
                bool setItem = handing == Handing.SharedList && !ObjectRules.SharesItems(kind) && UnstoredChildren.SetByTheApi(property);
                if (handing != Handing.Setting && !setItem)
                    return false;
            }
            return true;
        }

        /// <summary>
        /// What an object of `kind` is, the one decision the store, the
        /// reader, the closed-deck rule (ClosedDecks), a
        /// copy (Make.Clone) and a list of values ask, by what the kind is in
        /// the API:
        /// - as a HandedAs mark says (the document itself, an acting object,
        ///   a list a chart cell names);
        /// - a [SharedItems] list, or an item of one, by the rule of lists;
        /// - a setting's effective view (ObjectRules.IsEffectiveView) is a
        ///   setting, as the setting it shows is;
        /// - an item of the API's other lists (a slide, a shape, a cell, a
        ///   comment, a section, an effect, a medium) is a part of the
        ///   document, and so is a list the API only reads (a slide's shapes,
        ///   the deck's layouts, a paragraph's portions: no setter takes its
        ///   kind), which stands for the parts it lists;
        /// - a manager of the deck's parts (ManagesParts: a slide's timeline,
        ///   a notes slide manager, a chart's data, a notes slide) is a part,
        ///   where it is no value (no setter takes it, no constructor makes
        ///   it: a VBA project) and no format (it gives no effective view: a
        ///   theme, a gradient);
        /// - any other kind (a format, a link, a font, a timing, a path, a
        ///   text frame, a background) is a setting.
        /// </summary>
        public static Handing OfKind(Type kind) => s_kinds.GetOrAdd(kind, static kind => Decide(kind, []));

        private static Handing Decide(Type kind, HashSet<Type> asking)
        {
            if (ObjectRules.HandedAs(kind) is Handing marked)
                return marked;
            if (ObjectRules.SharesItems(kind))
                return Handing.SharedList;
            if (ObjectRules.IsEffectiveView(kind))
                return Handing.Setting;
            if (AsItem(kind) is Handing listed)
                return listed;
            if (HeldTypes.HoldsItems(kind) && !HeldTypes.SetterTakes(kind))
                return Handing.PartOfTheDocument;
            return asking.Add(kind) && !HeldTypes.SetterTakes(kind) && !HeldTypes.Constructed(kind) &&
                   !ObjectRules.GivesEffectiveView(kind) && ManagesParts(kind, asking)
                ? Handing.PartOfTheDocument
                : Handing.Setting;
        }

        /// <summary>
        /// Whether an object of `kind` is a list that holds what it is handed
        /// (OfKind: a shared list) that no list of the API holds among its
        /// items (an effect's behaviours; not a math block, which a formula's
        /// lists hold as their items): a value on its own, which a property
        /// that takes any value holds by the rule of lists
        /// (ObjectRules.HoldsAsList), alone or in a list of values.
        /// </summary>
        public static bool IsListAlone(Type kind) =>
            s_listsAlone.GetOrAdd(kind, static kind =>
                OfKind(kind) == Handing.SharedList && ObjectRules.SharesItems(kind) &&
                !HeldTypes.ItemKinds().Any(each => each.Item.IsAssignableFrom(kind)));

        private static readonly ConcurrentDictionary<Type, bool> s_listsAlone = new();

        /// <summary>How an item of the API's lists of `kind` is held: by the rule of lists in a [SharedItems] list, else as a part; null when no list holds such items.</summary>
        private static Handing? AsItem(Type kind)
        {
            Handing? found = null;
            foreach ((Type list, Type item) in HeldTypes.ItemKinds())
            {
                if (!item.IsAssignableFrom(kind) && !kind.IsAssignableFrom(item))
                    continue;
                if (ObjectRules.SharesItems(list))
                    return Handing.SharedList;
                found = Handing.PartOfTheDocument;
            }
            return found;
        }

        /// <summary>
        /// Whether objects of `kind` manage parts of the deck: a child of
        /// their own (UnstoredChildren.OwnChildren) is a part the deck alone
        /// makes (DeckMade: a timeline's main sequence of effects, a chart
        /// data's series, a notes slide manager's notes slide, a notes
        /// slide's shapes). A text frame's paragraphs and a paragraph
        /// format's tabs are no such parts: a constructor makes them, as it
        /// makes a setting. Decide asks it only of a kind that is no value
        /// (no setter takes it, no constructor makes it) and no format (it
        /// gives no effective view: a theme, a gradient). `asking`: the kinds
        /// asked on the way, which a kind asks no more (a loop of children
        /// answers no).
        /// </summary>
        private static bool ManagesParts(Type kind, HashSet<Type> asking)
        {
            foreach (string property in UnstoredChildren.OwnChildren(kind))
            {
                foreach (Type child in HeldTypes.Of(kind, property))
                {
                    if (DeckMade(child, asking))
                        return true;
                }
            }
            return false;
        }

        /// <summary>
        /// Whether `kind` is a part no constructor makes (HeldTypes.Constructed),
        /// which the deck alone makes (a slide, a shape, an effect, a series,
        /// a notes slide), or a list of such parts.
        /// </summary>
        private static bool DeckMade(Type kind, HashSet<Type> asking)
        {
            if (HeldTypes.HoldsItems(kind))
            {
                Type[] items = HeldTypes.ItemKinds(kind);
                return asking.Add(kind) && items.Length > 0 && Array.TrueForAll(items, item => DeckMade(item, asking));
            }
            return !HeldTypes.Constructed(kind) && !ObjectRules.SharesItems(kind) &&
                   (s_kinds.TryGetValue(kind, out Handing known) ? known : Decide(kind, asking)) == Handing.PartOfTheDocument;
        }
    }
}
