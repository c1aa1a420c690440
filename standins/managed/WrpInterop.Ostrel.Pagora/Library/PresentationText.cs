using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The text of a document, slide by slide: one ISlideText per normal
    /// slide (its items), each with the text of the slide, of its layout's
    /// master, of its layout and of its notes (the texts of their text
    /// frames, one line each, empty frames left out) and the texts of the
    /// comments on the slide (one line each). UNARRANGED takes the frames in
    /// the order of the shapes, ARRANGED as they are placed: top to bottom,
    /// then left to right.
    /// </summary>
    public partial class PresentationText
    {
        private ISlideText[] SlidesText_Get() => Items.ToArray<ISlideText>();

        internal static PresentationText Of(Presentation presentation, TextExtractionArrangingMode mode)
        {
            if (!Enum.IsDefined(mode))
                throw new ArgumentOutOfRangeException(nameof(mode), mode, "Unknown text arranging mode.");
            var text = Make.New<PresentationText>(null);
            foreach (Slide slide in SlideTree.SlidesOf(presentation).Items.OfType<Slide>())
            {
                var layout = SlideTree.LayoutOf(slide) as LayoutSlide;
                Make.Add<ISlideTextImpl>(text,
                    ("Text", FramesText(slide, mode)),
                    ("MasterText", layout == null ? "" : FramesText(SlideTree.MasterOf(layout) as StandInObject, mode)),
                    ("LayoutText", FramesText(layout, mode)),
                    ("NotesText", FramesText(SlideTree.NotesOf(slide), mode)),
                    ("CommentsText", Lines(CommentsOn(slide).Select(TextModel.TextOf))));
            }
            return text;
        }

        private static string FramesText(StandInObject? holder, TextExtractionArrangingMode mode)
        {
            if (holder == null)
                return "";
            IEnumerable<TextFrame> frames = SlideTexts.Frames(holder, placeholders: true);
            if (mode == TextExtractionArrangingMode.ARRANGED)
                frames = frames.OrderBy(frame => Place(frame, "Y")).ThenBy(frame => Place(frame, "X"));
            return Lines(frames.Select(TextModel.FrameText));
        }

        private static float Place(TextFrame frame, string coordinate) =>
            (frame.Owner as StandInObject)?.GetProperty<float>(coordinate) ?? 0;

        private static IEnumerable<object> CommentsOn(Slide slide) =>
            LibraryCalls.Call(slide, "GetSlideComments", 0, (object?)null) as IComment[] ?? Array.Empty<IComment>();

        private static string Lines(IEnumerable<string> texts) => string.Join("\n", texts.Where(text => text.Length > 0));
    }
}
