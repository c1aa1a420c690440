using System;
using System.Collections.Concurrent;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>How a holder takes an object of a kind that another object owns (HandOver).</summary>
    internal enum Handing
    {
        /// <summary>A value that exists only as some holder's (a link, a font, a format, a timing, a path): the holder gets a copy of its own.</summary>
        Setting,

        /// <summary>What stands for a part of the document (a slide, a shape, a cell, a layout, a comment, a section, a medium): a reference.</summary>
        PartOfTheDocument,

        /// <summary>A list that holds what it is handed, or an item of such lists ([SharedItems]): held as it is, by the rule of lists.</summary>
        SharedList,

        /// <summary>An object that acts for whoever holds it (a callback, a controller, a formatter, an interruption token): held as it is.</summary>
        Acting,
    }

    /// <summary>
    /// A setting handed from one object to another is the new holder's own.
    /// When a store takes, for a property whose kind is a setting (OfKind), or
    /// for one that takes any value (an Object value: a set effect's `to`, a
    /// chart cell's `value`) an object whose kind is one (OfValue), an object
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
    /// hand-over leaves it as it was. Every other
    /// kind keeps its rule: a part of the document is referred to, a shared
    /// list holds what it is handed, an acting object is held as it is. A list
    /// of values given to a property that takes any value is a list of values,
    /// each held by its kind as if given alone. A holder removed from its deck
    /// (one under an object removed from it) keeps a copy of its own of a
    /// list that holds what it is handed when a deck holds that list (Apart):
    /// it does not hold the deck's list, so it never takes it over when the
    /// list's owner goes, and no edit through it reaches the deck.
    /// </summary>
    internal static class HandOver
    {
        private static readonly ConcurrentDictionary<Type, Handing> s_kinds = new();
        private static readonly ConcurrentDictionary<(Type, string), bool> s_settings = new();

        /// <summary>
        /// `value` as `holder` keeps it under `key`: a copy of its own when
        /// it is a setting the summary says is copied, else itself; a list of
        /// values with each of its objects so kept. Called before the deck
        /// checks the value (SameDeck), which then checks the copy.
        /// `asTheyAre`: the settings it takes as they are though they still
        /// name an owner that let them go, or were removed, which the deck
        /// checks as objects on their own, and which become so only once the
        /// deck took them (OnTheirOwn): a refused hand-over leaves them as
        /// they were.
        /// </summary>
        public static object? Kept(StandInObject holder, PropertyKey key, object? value, out List<StandInObject>? asTheyAre)
        {
            asTheyAre = null;
            if (value is object?[] list)
            {
                List<StandInObject>? inList = null;
                object? kept = KeepsEachOfAList(holder.GetType(), key)
                    ? ValueLists.Mapped(list, each => each is StandInObject held && KeepsAsSetting(holder.GetType(), key, held)
                        ? KeptSetting(holder, key, held, ref inList) : each)
                    : value;
                asTheyAre = inList;
                return kept;
            }
            if (value is not StandInObject given)
                return value;
            if (Apart(holder, key, given))
                return Make.Clone(given);
            return KeepsAsSetting(holder.GetType(), key, given) ? KeptSetting(holder, key, given, ref asTheyAre) : value;
        }

        /// <summary>
        /// Whether an object of `holder` keeps `value`, held under `key`
        /// (alone, or in a list of values there), as a setting of its own:
        /// the property's kind is a setting (HoldsSetting), or the property
        /// takes any value and `value` is a setting by what it is (OfValue).
        /// The store asks it of what it takes, and the reader of what a
        /// document holds, so that both keep the same values as copies.
        /// </summary>
        public static bool KeepsAsSetting(Type holder, PropertyKey key, StandInObject value) =>
            HeldTypes.TakesAnyValue(holder, key.Name) ? OfValue(value.GetType()) == Handing.Setting : HoldsSetting(holder, key);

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
            if (given.Loose == Looseness.Outlived && !LiesUnder(holder, given))
                return CopyOf(given); // a closed deck's, cut loose at its close: as if its holder there still owned it
            if (given.Owner is not StandInObject owner || !Holds(owner, given))
            {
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
        private static StandInObject CopyOf(StandInObject given)
        {
            StandInObject copy = Make.Clone(given);
            copy.Loose = Looseness.OnItsOwn;
            return copy;
        }

        /// <summary>
        /// Whether `given`, which `holder` would hold under `key` as a list
        /// that holds what it is handed (ObjectRules.HoldsAsList: an effect
        /// its behaviours), lies in a deck while `holder` was removed from its
        /// own: such a holder keeps a copy (the summary).
        /// </summary>
        private static bool Apart(StandInObject holder, PropertyKey key, StandInObject given) =>
            ObjectRules.HoldsAsList(holder, key.Name, given) && given.Top.IsDocument &&
            holder.Top.Loose == Looseness.Removed;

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
        /// How a property that takes any value takes an object of `kind`, by
        /// what such an object is: as OfKind says, but a list the API only
        /// reads (a slide's shapes, the deck's layouts, a paragraph's
        /// portions: no setter takes its kind) stands for the parts of the
        /// document it lists, and is referred to. Every other setting (a
        /// format, a text frame, a path) is a copy, whether or not a setter
        /// takes its kind.
        /// </summary>
        public static Handing OfValue(Type kind) =>
            s_values.GetOrAdd(kind, static kind =>
                OfKind(kind) is Handing.Setting && HeldTypes.HoldsItems(kind) && !HeldTypes.SetterTakes(kind)
                    ? Handing.PartOfTheDocument
                    : OfKind(kind));

        private static readonly ConcurrentDictionary<Type, Handing> s_values = new();

        /// <summary>
        /// How a holder takes an object of `kind` that another owns: as a
        /// HandedAs mark says (the document itself, an acting object, a list
        /// a chart cell names); a [SharedItems] list, or an item of one, by
        /// the rule of lists; an item of the API's other lists (a slide, a
        /// shape, a cell, a comment, a section, an effect, a medium) is a
        /// part of the document; any other kind is a setting.
        /// </summary>
        public static Handing OfKind(Type kind) =>
            s_kinds.GetOrAdd(kind, static kind =>
            {
                if (ObjectRules.HandedAs(kind) is Handing marked)
                    return marked;
                if (ObjectRules.SharesItems(kind))
                    return Handing.SharedList;
                Handing found = Handing.Setting;
                foreach ((Type list, Type item) in HeldTypes.ItemKinds())
                {
                    if (!item.IsAssignableFrom(kind) && !kind.IsAssignableFrom(item))
                        continue;
                    if (ObjectRules.SharesItems(list))
                        return Handing.SharedList;
                    found = Handing.PartOfTheDocument;
                }
                return found;
            });
    }
}
