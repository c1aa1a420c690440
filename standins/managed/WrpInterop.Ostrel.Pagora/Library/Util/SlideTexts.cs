using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.Pagora.LowCode;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The text frames of a slide, of a shape collection or of a deck, the
    /// one walk behind every text operation that reaches more than one frame
    /// (deck-wide find, replace and highlight, text extraction, the slide
    /// utilities' finders, joining portions): the frames of the auto shapes
    /// and of the table cells (row by row), through group shapes, in the
    /// order of the shape walk (Collect.WalkShapes). Only frames that exist
    /// are taken; none is made by the walk.
    /// </summary>
    internal static class SlideTexts
    {
        /// <summary>The frames of a slide or group; the placeholders' only when `placeholders` is set.</summary>
        public static IEnumerable<TextFrame> Frames(StandInObject slide, bool placeholders) => FramesOf(Collect.Walk(slide), placeholders);

        /// <summary>The frames of the shapes of a shape collection, placeholders' included.</summary>
        public static IEnumerable<TextFrame> Frames(ShapeCollection shapes) => FramesOf(Collect.WalkShapes(shapes), true);

        /// <summary>
        /// The frames of a presentation's slides, slide by slide, each
        /// followed by its notes slide's when `notes` is set (the notes text
        /// frame among them: it is the notes slide's body placeholder's).
        /// </summary>
        public static TextFrame[] Frames(Presentation presentation, bool notes) =>
            SlideTree.SlidesOf(presentation).Items.OfType<Slide>()
                     .SelectMany(slide => Frames(slide, true).Concat(notes && SlideTree.NotesOf(slide) is NotesSlide page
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

        /// <summary>Every portion of the frames of a slide.</summary>
        public static IEnumerable<StandInObject> Portions(StandInObject slide) =>
            Frames(slide, true).SelectMany(TextModel.Paragraphs).SelectMany(TextModel.Portions);

        private static IEnumerable<TextFrame> FramesOf(IEnumerable<Shape> shapes, bool placeholders)
        {
            foreach (Shape shape in shapes)
            {
                switch (shape)
                {
                    case AutoShape when placeholders || Placeholders.PlaceholderOf(shape) == null:
                        if (LibraryCalls.Kept<TextFrame>(shape, "TextFrame") is TextFrame frame)
                            yield return frame;
                        break;
                    case Table table:
                        foreach (Cell cell in new TableGrid(table).Cells)
                        {
                            if (LibraryCalls.Kept<TextFrame>(cell, "TextFrame") is TextFrame held)
                                yield return held;
                        }
                        break;
                }
            }
        }
    }
}
