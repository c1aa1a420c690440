using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.Pagora.LowCode;
using Ostrel.StandIn.Documents;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>The text frames of a slide: those its auto shapes hold (through group shapes, depth first).</summary>
    internal static class SlideTexts
    {
        /// <summary>The frames of a slide or group; the placeholders' only when `placeholders` is set.</summary>
        public static IEnumerable<TextFrame> Frames(StandInObject slide, bool placeholders) =>
            Collect.Walk(slide).OfType<AutoShape>()
                   .Where(shape => placeholders || LibraryCalls.Get(shape, "Placeholder") == null)
                   .Select(shape => LibraryCalls.Kept<TextFrame>(shape, "TextFrame"))
                   .OfType<TextFrame>();

        /// <summary>Every portion of the frames of a slide.</summary>
        public static IEnumerable<StandInObject> Portions(StandInObject slide) =>
            Frames(slide, true).SelectMany(TextModel.Paragraphs).SelectMany(TextModel.Portions);
    }
}
