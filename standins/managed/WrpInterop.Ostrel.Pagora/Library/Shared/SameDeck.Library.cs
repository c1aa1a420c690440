using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Text.RegularExpressions;
using Ostrel.Pagora;
using Ostrel.Pagora.Charts;
using Ostrel.StandIn.Library;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The library's half of the deck rule (StandIn/SameDeck.cs): a deck is
    /// a presentation, a refusal calls a slide by its kind and any shape a
    /// shape and says what the library can do instead for its kind, and a
    /// copy taken across decks brings the media its source deck keeps along.
    /// </summary>
    internal static partial class SameDeck
    {
        private static partial StandInObject? DeckOf(StandInObject item) => SlideTree.PresentationOf(item);

        private static partial string? NounOf(StandInObject item) => item switch
        {
            LayoutSlide => "layout",
            MasterSlide => "master",
            IShape => "shape",
            ChartDataCell => "cell",
            PPImage => "image",
            _ => null,
        };

        /// <summary>
        /// What works instead of another deck's object, each advice one that
        /// makes the same call succeed once done as it says. For an object
        /// that what was handed over names (`namedBy`: a link made in Python,
        /// or a copy of one, naming its target slide), no copy of it into this
        /// deck changes that name: the object that names it names one of this
        /// deck's instead ("link to a slide of this one instead." for a
        /// link's slide). For an object handed over itself, by what the API
        /// does with its kind, the first that holds: a kind a clone call takes
        /// is cloned into this deck; one whose value takes any value (a chart
        /// cell, a category) has its value put instead; one the API makes new
        /// (a constructor, or a method that adds, inserts, appends or creates
        /// one: a section, a medium, a behaviour, a font rule) is made anew
        /// with the same values, but for a child its owner makes on a first
        /// read (a timeline's main sequence, where an interactive sequence is
        /// made new); a collection a clone call copies into whose items a
        /// clone call takes (a slide's shapes) has its items cloned into one of
        /// this deck's, and one a method adds new items to (an effect's
        /// behaviours) gets new ones with the same values; anything else,
        /// which only its deck makes (a table's row, column or cell, or its
        /// rows, into which a clone call copies only a row of their own
        /// table), gives way to one of this deck's. Where what names the
        /// object lies in a paragraph or a portion (PartCopied), that part is
        /// copied and its copy made to name one of this deck's, or none ("copy
        /// the paragraph and link the copy to a slide of this one, or to none,
        /// instead."): a user who holds another deck's paragraph, or a copy of
        /// one, does that without changing the other deck.
        /// </summary>
        private static partial string Instead(StandInObject item, StandInObject? namedBy)
        {
            if (namedBy != null)
            {
                bool link = namedBy is IHyperlink && item is ISlide;
                if (PartCopied(namedBy) is StandInObject part)
                    return link
                        ? $"copy the {Noun(part)} and link the copy to a slide of this one, or to none, instead."
                        : $"copy the {Noun(part)} and make the copy's {Noun(namedBy)} name one of this one's, or none, instead.";
                return link ? "link to a slide of this one instead." : $"make the {Noun(namedBy)} name one of this one's instead.";
            }
            Type kind = item.GetType();
            if (ClonedAcrossDecks(kind))
                return "clone it into this one first.";
            if (HeldTypes.TakesAnyValue(kind, "Value"))
                return "put its value instead.";
            if (HeldTypes.Made(kind) && !MadeOnRead(item))
                return "make a new one with the same values.";
            Type[] items = HeldTypes.ItemKinds(kind);
            if (items.Length > 0 && HeldTypes.ClonedInto(kind) && Array.TrueForAll(items, ClonedAcrossDecks))
                return "clone its items into one of this one's.";
            if (items.Length > 0 && HeldTypes.AddedTo(kind))
                return "add new items with the same values to one of this one's.";
            return "use one of this one's instead.";
        }

        /// <summary>
        /// The part `namedBy` lies under that a constructor of the API copies
        /// (a paragraph, a portion: a part of the document by its kind,
        /// HandOver.OfKind, that Python makes too): the top of what was handed
        /// over, or of the copy a list took of it. Null when `namedBy` was
        /// handed over itself, lies in a setting (a portion format), which
        /// no constructor copies, or still names an owner up to a deck (a
        /// format its box let go, handed over as it is): the deck is no part
        /// a user copies.
        /// </summary>
        private static StandInObject? PartCopied(StandInObject namedBy)
        {
            StandInObject top = Owners.Root(namedBy);
            return !ReferenceEquals(top, namedBy) && !top.IsDocument &&
                   HandOver.OfKind(top.GetType()) == Handing.PartOfTheDocument && HeldTypes.Constructed(top.GetType())
                ? top
                : null;
        }

        /// <summary>
        /// Whether `item` is the child its owner made on a first read of a
        /// property no setter sets (a timeline's main sequence): no call makes
        /// another one such, whatever the API makes of its kind elsewhere.
        /// </summary>
        private static bool MadeOnRead(StandInObject item)
        {
            if (item.Owner is not StandInObject owner)
                return false;
            foreach (KeyValuePair<string, object?> entry in owner.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, item) && !UnstoredChildren.SetByTheApi(entry.Key))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether a clone call of the library takes objects of `kind` from
        /// another deck: a collection's AddClone or InsertClone takes it as
        /// the source (a slide, a layout, a master, a shape), or the kind has a
        /// Clone of its own (a colour operation list, document properties).
        /// The kinds are read once from the hand-written members that carry
        /// those calls (HandWritten names them). A table's rows and columns
        /// clone only a row or column of their own table (TableGrid), which
        /// no other deck holds, so they are not among them.
        /// </summary>
        private static partial bool ClonedAcrossDecks(Type kind) => Array.Exists(s_cloned.Value, cloned => cloned.IsAssignableFrom(kind));

        private static readonly Lazy<Type[]> s_cloned = new(() => typeof(SameDeck).Assembly.GetTypes()
            .Where(type => type.Namespace?.StartsWith("Ostrel.Pagora", StringComparison.Ordinal) == true)
            .SelectMany(type => type.GetMethods(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
            .Select(ClonedBy).OfType<Type>().Where(kind => kind != typeof(IRow) && kind != typeof(IColumn)).Distinct().ToArray());

        private static readonly Regex CloneMember = new(@"^(?:I[A-Za-z0-9]+_)?(AddClone|InsertClone|Clone)_\d{3}$");

        /// <summary>The kind a hand-written clone member takes: an AddClone's or InsertClone's source (its first parameter but an index), a Clone's own type; null for any other member.</summary>
        private static Type? ClonedBy(MethodInfo method)
        {
            Match member = CloneMember.Match(method.Name);
            if (!member.Success)
                return null;
            return member.Groups[1].Value == "Clone"
                ? method.DeclaringType
                : method.GetParameters().FirstOrDefault(parameter => parameter.ParameterType != typeof(int))?.ParameterType;
        }

        /// <summary>
        /// Whether `target` is a medium another deck keeps in a collection of
        /// its own (an image of its `images`, an audio or a video), which
        /// comes along into the deck that takes what names it (BroughtAlong).
        /// </summary>
        private static partial bool ComesAlong(StandInObject target) => KeptBy(target) != null;

        /// <summary>
        /// Media another deck keeps (ComesAlong) come along as the one of the
        /// same collection of `deck` that holds the same bytes, else a copy
        /// added there, so that a copy taken across decks keeps its pictures
        /// and sounds.
        /// </summary>
        private static partial StandInObject? BroughtAlong(StandInObject target, StandInObject deck)
        {
            if (KeptBy(target) is not (string property, StandInObject collection))
                return null;
            return (target, Properties.Read(deck, property, collection.GetType())) switch
            {
                (PPImage image, ImageCollection images) => images.AddCopy(image),
                (Audio audio, AudioCollection audios) => EmbeddedMedia.Counterpart(audios, audio),
                (Video video, VideoCollection videos) => EmbeddedMedia.Counterpart(videos, video),
                _ => null,
            };
        }

        /// <summary>
        /// The member of its deck and the collection under it that keep
        /// `target` when it is a medium (an image, an audio, a video) held in
        /// one of the collections a deck keeps its media in; null otherwise.
        /// </summary>
        private static (string Property, StandInObject Collection)? KeptBy(StandInObject target)
        {
            if (target is not (PPImage or Audio or Video) || target.Owner is not StandInObject collection ||
                collection is not (ImageCollection or AudioCollection or VideoCollection) || collection.Owner is not Presentation source)
                return null;
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, collection))
                    return (entry.Key, collection);
            }
            return null;
        }
    }
}
