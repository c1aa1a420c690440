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
    /// When a store takes, for a property whose kind is a setting
    /// (OfKind), an object another object owns (a shape given another
    /// shape's link, a portion format another's font, an effect another's
    /// timing, a mathematical text made with a box's portion format), or one
    /// it holds itself under another property, it keeps a copy (Make.Clone)
    /// instead: the same values, owned by the holder, so that nothing the
    /// giver does later (removed, its slide removed, its text replaced,
    /// edited) changes the holder, and no edit through the holder reaches the
    /// giver. A setting no object owns yet (one made in Python) is taken as
    /// it is by its first holder, which then owns it. Every other kind keeps
    /// its rule: a part of the document is referred to, a shared list holds
    /// what it is handed, an acting object is held as it is. A copy made for
    /// a holder that lies in no deck remembers the deck of the giver
    /// (SameDeck.Handed), so another deck still refuses it.
    /// </summary>
    internal static class HandOver
    {
        private static readonly ConcurrentDictionary<Type, Handing> s_kinds = new();
        private static readonly ConcurrentDictionary<(Type, string), bool> s_settings = new();

        /// <summary>
        /// `value` as `holder` keeps it under `key`: a copy of its own when
        /// it is a setting another object owns (the summary), else itself.
        /// Called once the deck has checked the value (SameDeck), so a copy
        /// is made only of a setting of the holder's own deck, or of one
        /// that lies in none.
        /// </summary>
        public static object? Kept(StandInObject holder, PropertyKey key, object? value)
        {
            if (value is not StandInObject given || given.Owner is not StandInObject owner || given.IsDocument ||
                given.Loose == Looseness.OfTheProcess || !HoldsSetting(holder.GetType(), key))
                return value;
            if (ReferenceEquals(owner, holder) && !HeldElsewhere(holder, key, given))
                return value; // its own, made for this property
            if (LiesUnder(holder, given))
                return value; // a copy would hold its holder: what names an object it lies under refers to it
            StandInObject copy = Make.Clone(given);
            SameDeck.Handed(copy, given, holder);
            return copy;
        }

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
        /// cell's) holds none: what it names it refers to.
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
