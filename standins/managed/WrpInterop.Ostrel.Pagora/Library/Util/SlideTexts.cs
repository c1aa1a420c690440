using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.Pagora.LowCode;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>The text frames of a slide, of a shape collection or of a deck: those their auto shapes hold (through group shapes, depth first).</summary>
    internal static class SlideTexts
    {
        /// <summary>The frames of a slide or group; the placeholders' only when `placeholders` is set.</summary>
        public static IEnumerable<TextFrame> Frames(StandInObject slide, bool placeholders) => FramesOf(Collect.Walk(slide), placeholders);

        /// <summary>The frames of the shapes of a shape collection, placeholders' included.</summary>
        public static IEnumerable<TextFrame> Frames(ShapeCollection shapes) => FramesOf(Collect.WalkShapes(shapes), true);

        /// <summary>
        /// The frames of a presentation's slides, slide by slide, each
        /// followed by its notes slide's when `notes` is set.
        /// </summary>
        public static TextFrame[] Frames(Presentation presentation, bool notes) =>
            SlideTree.SlidesOf(presentation).Items.OfType<Slide>()
                     .SelectMany(slide => Frames(slide, true).Concat(notes && NotesOf(slide) is StandInObject page
                                                                         ? Frames(page, true)
                                                                         : Enumerable.Empty<TextFrame>()))
                     .ToArray();

        /// <summary>Merges the neighbouring portions of the same format in every paragraph of the frames.</summary>
        public static void JoinPortions(IEnumerable<TextFrame> frames)
        {
            foreach (TextFrame frame in frames.ToArray())
            {
                foreach (StandInObject paragraph in TextModel.Paragraphs(frame))
                    TextModel.JoinPortions(paragraph);
            }
        }

        private static IEnumerable<TextFrame> FramesOf(IEnumerable<Shape> shapes, bool placeholders) =>
            shapes.OfType<AutoShape>()
                  .Where(shape => placeholders || LibraryCalls.Get(shape, "Placeholder") == null)
                  .Select(shape => LibraryCalls.Kept<TextFrame>(shape, "TextFrame"))
                  .OfType<TextFrame>();

        /// <summary>A slide's notes slide, null when it has none.</summary>
        private static StandInObject? NotesOf(StandInObject slide) =>
            LibraryCalls.Kept<StandInObject>(slide, "NotesSlideManager") is StandInObject manager ? LibraryCalls.Kept<StandInObject>(manager, "NotesSlide") : null;

        /// <summary>Every portion of the frames of a slide.</summary>
        public static IEnumerable<StandInObject> Portions(StandInObject slide) =>
            Frames(slide, true).SelectMany(TextModel.Paragraphs).SelectMany(TextModel.Portions);
    }
}
