using System;
using System.Collections.Generic;
using System.Text;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Everything a deck refers to belongs to it. Whenever an object that
    /// belongs to a presentation takes another object into its store or its
    /// items (StandInObject.SetProperty, ItemCollection: a slide its layout, a
    /// link its slide, a zoom frame its target, a reply its parent, a
    /// connector its shapes, a chart value its cell, a picture its image,
    /// any member's default or hand-written setter), the object taken, each
    /// object a list of values taken holds (a chart cell's value given as a
    /// Python list), and everything an object on its own brings with it (a
    /// hyperlink made in Python and the slide it names), must lie in that
    /// presentation: another presentation's object is refused, before
    /// anything changes, with what a user can do instead: "The {what}
    /// belongs to another presentation; " and what works for its kind
    /// (Instead: "clone it into this one first." for a kind the library
    /// clones into a deck, "make a new one with the same values." for one it
    /// makes, ...; for an object that what was handed names, what makes
    /// that name one of this deck's: "link to a slide of this one
    /// instead."), "The {what} belongs to another presentation, which has
    /// been closed." for a part of a closed one (a closed deck's setting that
    /// names its slide), "..., and this one has been closed." for any taken
    /// by a closed one's setting, and "Another presentation
    /// cannot be a {holder}'s value." for a presentation itself, which only
    /// its own objects name (Owners.Adopt); a removed one as "The {what} was
    /// removed from its presentation.". Where an object lies is
    /// where its topmost owner lies: an object on its own, a copy a copy
    /// constructor made, the copy of a setting a store keeps (HandOver: a
    /// font or a link from another deck, one closed since, or one that was
    /// removed), and anything held under one (a portion format made for a
    /// replacement and its hyperlink) belong to no deck, any deck takes them,
    /// and what they refer to outside themselves is checked when a deck takes
    /// them: the media another deck keeps (an image of its images that a
    /// portion's picture fill or a bullet's picture names, an audio, a
    /// video) come along into this deck's collection, equal media stored
    /// once (ComesAlong, BroughtAlong), and anything else of another deck
    /// is refused, so a link whose target is another deck's slide is
    /// refused, naming the slide, also in a copy a list took of another
    /// deck's paragraph (Cloned). Everything is checked before any medium
    /// comes along, so a refused call adds nothing to either deck; a closed
    /// deck takes nothing along, and a holder in no deck takes the media
    /// along only when a deck takes it. A clone of a slide or a shape
    /// (Make.Clone) taken into a presentation keeps only the references
    /// that lie in it, but the media, which come along as above: those to
    /// another presentation's other objects (a cloned slide's links to the
    /// other slides of its source deck) go as a removal makes them go
    /// (References), and what a clone brings along (a slide's layout and
    /// its master, a layout's master, and what lies under them) the clone
    /// names as their counterparts in this deck before the deck checks it
    /// (Counterparts, Library/Slides/SlideClones.cs).
    ///
    /// The refusal names no parameter when the store finds it; the entry
    /// that was called names the argument that handed the object over
    /// (StandInEntry), and a member that checks before it changes anything
    /// names its own (Require).
    ///
    /// The rule is the stand-in's; what a deck is, what a refusal calls an
    /// object, what it advises instead and which media come along are the
    /// library's, filled in by the library's half of this class
    /// (Library/Shared/SameDeck.Library.cs): DeckOf, NounOf, Instead,
    /// ComesAlong and BroughtAlong.
    /// </summary>
    internal static partial class SameDeck
    {
        private const string RefusedKey = "SameDeck.Refused";
        private const string CarrierKey = "SameDeck.Carrier";

        /// <summary>
        /// `item`, when it may be taken by `holder` (it lies in the
        /// presentation `holder` belongs to, or `holder` in none); the
        /// refusal, naming the caller's parameter, otherwise. Null passes
        /// (the caller decides about it).
        /// </summary>
        public static T? Require<T>(T? item, StandInObject holder, string parameter) where T : class
        {
            if (item is StandInObject held && RuleOf(holder) is StandInObject deck)
                Verify(held, deck, holder, held, parameter);
            return item;
        }

        /// <summary>
        /// `value` as `holder` may take it into its store, or into its items
        /// (`asItem`): checked (and a copy rid of its references outside the
        /// deck) as the summary says. A list of values (an Object-typed value
        /// read from a Python list, a typed array) has each object it holds,
        /// however deep, checked as if taken itself into the store, all of
        /// them before a copy among them changes. Called before the value is
        /// adopted. `handed`: what the caller handed over, when `value` is a
        /// copy made of it (HandOver), which a refusal names as the carrier.
        /// `asTheyAre`: the settings the holder takes as they are, which are
        /// checked as objects on their own, whatever owner they still name
        /// (HandOver.Kept).
        /// </summary>
        public static T Taken<T>(StandInObject holder, T value, bool asItem, object? handed = null,
                                 List<StandInObject>? asTheyAre = null)
        {
            List<(StandInObject Within, StandInObject Target, StandInObject Deck)>? copied = null;
            Check(holder, value, asItem, handed ?? value, asTheyAre, ref copied);
            if (copied == null)
                return value;
            foreach ((StandInObject within, StandInObject target, StandInObject deck) in copied)
            {
                if (BroughtAlong(target, deck) is StandInObject counterpart)
                    References.Retarget(within, target, counterpart);
                else
                    References.Forget(within, target);
            }
            return value;
        }

        /// <summary>
        /// Throws the refusal when `holder` may not take `value` (`carrier`:
        /// what was handed over, the value or the list that holds it); adds
        /// to `copied` the references of a copy that lie outside the deck.
        /// </summary>
        private static void Check(StandInObject holder, object? value, bool asItem, object? carrier, List<StandInObject>? asTheyAre,
                                  ref List<(StandInObject Within, StandInObject Target, StandInObject Deck)>? copied)
        {
            if (value is object?[] list)
            {
                foreach (object? element in list)
                    Check(holder, element, asItem: false, carrier, asTheyAre, ref copied);
                return;
            }
            bool onItsOwn = Among(asTheyAre, value); // a setting taken as it is, whatever owner it still names
            if (value is not StandInObject taken || ReferenceEquals(taken, holder) || (!onItsOwn && ReferenceEquals(taken.Owner, holder)))
                return; // the holder's own (a child made for it): in its deck, whatever that is
            if (!onItsOwn && Placed(taken))
            {
                if (RuleOf(holder) is StandInObject its)
                    Verify(taken, its, holder, carrier, parameter: null);
                return;
            }
            bool removed = !onItsOwn && taken.Loose == Looseness.Removed && !asItem;
            if ((!removed && !HoldsObjects(taken)) || RuleOf(holder) is not StandInObject deck)
                return; // the walks up the holder and down what it takes only where something is to be checked
            if (removed)
                throw Refusal(taken, holder, deck, carrier, removed: true, parameter: null);
            bool cloned = !onItsOwn && Cloned(taken);
            foreach ((StandInObject within, StandInObject target) in References.Outward(taken)) // what an object on its own brings with it
            {
                if (!Outside(target, deck, out bool targetRemoved))
                    continue;
                if (deck.IsDisposed || (!cloned && !ComesAlong(target))) // nothing comes along into a closed deck
                    throw Refusal(target, within, deck, carrier, targetRemoved, parameter: null, named: true);
                (copied ??= []).Add((within, target, deck)); // brought along or let go once everything is checked (Taken)
            }
        }

        /// <summary>
        /// Whether `taken` is a clone of a part, which lets go of the
        /// references that lie outside the deck that takes it (the summary):
        /// a copy (Make.Clone) of a kind the library clones across decks
        /// (ClonedAcrossDecks: a slide, a layout, a master, a shape). Every
        /// other object on its own (a copy of another deck's paragraph or
        /// portion that a list took, one a copy constructor or a factory
        /// made, a copy of a setting a store keeps, an object made in Python)
        /// keeps all it names, however it came in: the media of another deck
        /// come along as they come along with a clone (ComesAlong), and
        /// anything else of another deck (a link to its slide) is refused. The
        /// one rule the item lists, the stores and the copy calls ask of what
        /// they take.
        /// </summary>
        private static bool Cloned(StandInObject taken) => taken.Loose == Looseness.Copy && ClonedAcrossDecks(taken.GetType());

        /// <summary>Whether `objects` holds `value` itself.</summary>
        private static bool Among(List<StandInObject>? objects, object? value)
        {
            if (objects == null)
                return false;
            foreach (StandInObject each in objects)
            {
                if (ReferenceEquals(each, value))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `taken` holds an object in its store or items, or in a
        /// list of values there: else it brings nothing with it, and costs
        /// no look up its holder's owners. What a holder outside every deck
        /// takes is not walked for what it brings either, so that building a
        /// tree from the leaves up (math in math, however deep) walks nothing
        /// until a deck takes the tree.
        /// </summary>
        private static bool HoldsObjects(StandInObject taken) => taken.HeldObjects().GetEnumerator().MoveNext();

        /// <summary>
        /// Whether `item` lies where its topmost owner decides for it: in a
        /// presentation, or under an object removed from one. Anything else
        /// (an object on its own, a copy not taken yet, and whatever such an
        /// object holds, however deep) lies in no deck and is checked by what
        /// it brings with it.
        /// </summary>
        private static bool Placed(StandInObject item)
        {
            StandInObject top = Owners.Root(item);
            return DeckOf(top) != null || (top.Loose == Looseness.Removed && !ReferenceEquals(top, item));
        }

        /// <summary>
        /// Whether `refused` is this rule's refusal without a parameter and
        /// `argument` handed over the object refused (it, the object on its
        /// own that brought it, or the list that held either).
        /// </summary>
        public static bool HandedOver(ArgumentException refused, object? argument) =>
            refused.ParamName == null && argument != null && refused.Data.Contains(RefusedKey) &&
            (ReferenceEquals(refused.Data[RefusedKey], argument) || ReferenceEquals(refused.Data[CarrierKey], argument));

        /// <summary>The same refusal, naming `parameter` (an entry's name, "target_slide") as the library names it ("targetSlide").</summary>
        public static ArgumentException Naming(ArgumentException refused, string parameter)
        {
            string[] words = parameter.Split('_', StringSplitOptions.RemoveEmptyEntries);
            for (int k = 1; k < words.Length; k++)
                words[k] = char.ToUpperInvariant(words[k][0]) + words[k][1..];
            return new ArgumentException(refused.Message, string.Concat(words));
        }

        /// <summary>
        /// Throws the refusal when `item`, which `holder` would name, lies
        /// outside `deck`. `named`: `holder` is no holder of the deck but
        /// lies in what was handed over, which brings `item` with it (a
        /// link made in Python, or a copy of one, naming its target slide).
        /// </summary>
        private static void Verify(StandInObject item, StandInObject deck, StandInObject holder, object? carrier, string? parameter,
                                   bool named = false)
        {
            if (Outside(item, deck, out bool removed))
                throw Refusal(item, holder, deck, carrier, removed, parameter, named);
        }

        /// <summary>Whether `item` lies outside `deck`: in another presentation, or (`removed`) under an object removed from one.</summary>
        private static bool Outside(StandInObject item, StandInObject deck, out bool removed)
        {
            StandInObject? its = DeckOf(item);
            removed = its == null && Owners.Root(item).Loose == Looseness.Removed;
            return removed || (its != null && !ReferenceEquals(its, deck));
        }

        /// <summary>
        /// The refusal of `item`, which `holder` would name in `deck`, saying
        /// what a user can do instead (the summary): for what is handed over
        /// itself, by its kind; for what a value handed over names (`named`),
        /// by what names it, since no copy of `item` makes that name another.
        /// </summary>
        private static ArgumentException Refusal(StandInObject item, StandInObject holder, StandInObject deck, object? carrier, bool removed,
                                                 string? parameter, bool named = false)
        {
            string text = removed ? $"The {Noun(item)} was removed from its presentation."
                : item.IsDocument ? $"Another presentation cannot be {Nouns.WithArticle(Noun(holder))}'s value."
                : $"The {Noun(item)} belongs to another presentation" +
                  (DeckOf(item) is { IsDisposed: true } ? ", which has been closed." // nothing of it can be cloned any more
                   : deck.IsDisposed ? ", and this one has been closed." // nor into it
                   : $"; {Instead(item, named ? holder : null)}");
            var refusal = new ArgumentException(text, parameter);
            refusal.Data[RefusedKey] = item;
            refusal.Data[CarrierKey] = carrier;
            return refusal;
        }

        /// <summary>What a refusal calls an object: the library's noun for it, else its kind's words.</summary>
        public static string Noun(StandInObject item) => NounOf(item) ?? Words(StandInTypes.KindName(item.GetType()));

        private static string Words(string name)
        {
            var words = new StringBuilder(name.Length + 4);
            foreach (char c in name)
            {
                if (char.IsUpper(c) && words.Length > 0)
                    words.Append(' ');
                words.Append(char.ToLowerInvariant(c));
            }
            return words.ToString();
        }

        /// <summary>
        /// The deck by whose rule `holder` takes objects: the one it lies in,
        /// or, for a setting a closed deck cut loose and whatever lies under it
        /// (Looseness.Outlived), a closed deck, which takes nothing any deck
        /// holds ("..., and this one has been closed."); null when it lies in
        /// none.
        /// </summary>
        private static StandInObject? RuleOf(StandInObject holder) =>
            DeckOf(holder) ?? (holder.Top.Loose == Looseness.Outlived ? s_closed : null);

        /// <summary>The closed deck of the settings closed decks cut loose: no object lies in it.</summary>
        private static readonly StandInObject s_closed = Closed.Deck();

        private sealed class Closed : StandInObject
        {
            public static StandInObject Deck()
            {
                var deck = new Closed();
                deck.Dispose();
                return deck;
            }
        }

        /// <summary>The deck `item` lies in (it, or the first deck up its owners); null when none.</summary>
        private static partial StandInObject? DeckOf(StandInObject item);

        /// <summary>The library's noun for `item` in a refusal; null for its class's words.</summary>
        private static partial string? NounOf(StandInObject item);

        /// <summary>
        /// What works instead of handing over `item`, another deck's object,
        /// for its kind, or, where `namedBy` (an object of what was handed
        /// over) names it, for what names it: the end of the refusal's
        /// sentence, which done as it says makes the same call succeed.
        /// </summary>
        private static partial string Instead(StandInObject item, StandInObject? namedBy);

        /// <summary>Whether a clone call of the library copies objects of `kind` from another deck (a slide, a layout, a master, a shape).</summary>
        private static partial bool ClonedAcrossDecks(Type kind);

        /// <summary>
        /// Whether `target`, an object another deck holds, comes along into
        /// the deck that takes what names it (its media), whatever names it:
        /// a clone, a copy, an object made in Python.
        /// </summary>
        private static partial bool ComesAlong(StandInObject target);

        /// <summary>
        /// The counterpart in `deck` of `target`, an object another deck
        /// holds that comes along (ComesAlong) rather than goes; null for
        /// anything that does not come along, which a clone lets go.
        /// </summary>
        private static partial StandInObject? BroughtAlong(StandInObject target, StandInObject deck);
    }
}
