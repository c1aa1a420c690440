using System.Collections.Generic;
using Ostrel.Pagora;
using Ostrel.Pagora.Charts;
using Ostrel.StandIn.Library;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The library's half of the deck rule (StandIn/SameDeck.cs): a deck is
    /// a presentation, a refusal calls a slide by its kind and any shape a
    /// shape, and a copy taken across decks brings the media its source deck
    /// keeps along.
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
        /// Media another deck keeps in a collection of its own (an image of
        /// its `images`, an audio or a video) come along as the one of the
        /// same collection of `deck` that holds the same bytes, else a copy
        /// added there, so that a copy taken across decks keeps its pictures
        /// and sounds.
        /// </summary>
        private static partial StandInObject? BroughtAlong(StandInObject target, StandInObject deck)
        {
            if (target.Owner is not StandInObject collection || collection.Owner is not Presentation source)
                return null;
            string? property = null;
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, collection))
                {
                    property = entry.Key;
                    break;
                }
            }
            if (property == null)
                return null;
            return (target, Properties.Read(deck, property, collection.GetType())) switch
            {
                (PPImage image, ImageCollection images) => images.AddCopy(image),
                (Audio audio, AudioCollection audios) => EmbeddedMedia.Counterpart(audios, audio),
                (Video video, VideoCollection videos) => EmbeddedMedia.Counterpart(videos, video),
                _ => null,
            };
        }
    }
}
