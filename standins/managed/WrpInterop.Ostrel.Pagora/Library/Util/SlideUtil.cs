using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.Pagora.LowCode;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Util
{
    /// <summary>
    /// Slide utilities over the slide tree: shapes are found by their
    /// alternative text (the first, depth first through group shapes) or
    /// their placeholder type; alignment moves the chosen shapes within the
    /// slide (align_to_slide) or within their own bounds; text is replaced
    /// portion by portion, the replaced portions taking a copy of the given
    /// format; the text frames collected are those of auto shapes that have
    /// one. A presentation's frames are its slides', with its masters' and
    /// layouts' first when `with_masters` is set.
    /// </summary>
    public static partial class SlideUtil
    {
        private static IShape? FindShape_000(IPresentation? pres, string? altText) =>
            Slides(PresentationOf(pres), withMasters: false).Select(slide => Find(slide, altText)).FirstOrDefault(shape => shape != null);

        private static IShape? FindShape_001(IBaseSlide? slide, string? altText) => Find(SlideOf(slide), altText);

        private static void AlignShapes_000(ShapesAlignmentType alignmentType, bool alignToSlide, IBaseSlide? slide) =>
            ShapeAlignment.Align(alignmentType, alignToSlide, SlideOf(slide), null);

        private static void AlignShapes_001(ShapesAlignmentType alignmentType, bool alignToSlide, IBaseSlide? slide, int[]? shapeIndexes) =>
            ShapeAlignment.Align(alignmentType, alignToSlide, SlideOf(slide), shapeIndexes ?? throw new ArgumentNullException(nameof(shapeIndexes)));

        private static void AlignShapes_002(ShapesAlignmentType alignmentType, bool alignToSlide, IGroupShape? groupShape) =>
            ShapeAlignment.Align(alignmentType, alignToSlide, GroupOf(groupShape), null);

        private static void AlignShapes_003(ShapesAlignmentType alignmentType, bool alignToSlide, IGroupShape? groupShape,
                                            int[]? shapeIndexes) =>
            ShapeAlignment.Align(alignmentType, alignToSlide, GroupOf(groupShape), shapeIndexes ?? throw new ArgumentNullException(nameof(shapeIndexes)));

        private static IShape[] FindShapesByPlaceholderType_000(IBaseSlide? slide, PlaceholderType placeholderType) =>
            Collect.Walk(SlideOf(slide))
                   .Where(shape => LibraryCalls.Get(shape, "Placeholder") is object placeholder &&
                                   LibraryCalls.Get(placeholder, "Type") is PlaceholderType type && type == placeholderType)
                   .ToArray<IShape>();

        private static void FindAndReplaceText_000(IPresentation? presentation, bool withMasters, string? find, string? replace,
                                                   PortionFormat? format)
        {
            if (string.IsNullOrEmpty(find))
                throw new ArgumentException("The text to find is empty.", nameof(find));
            foreach (StandInObject portion in Slides(PresentationOf(presentation), withMasters).SelectMany(SlideTexts.Portions).ToArray())
            {
                string text = TextModel.TextOf(portion);
                if (!text.Contains(find, StringComparison.Ordinal))
                    continue;
                portion.SetProperty("Text", text.Replace(find, replace ?? "", StringComparison.Ordinal));
                if (format != null)
                    portion.SetProperty("PortionFormat", Make.Clone(format));
            }
        }

        private static ITextFrame[] GetAllTextBoxes_000(IBaseSlide? slide) => SlideTexts.Frames(SlideOf(slide), true).ToArray<ITextFrame>();

        private static ITextFrame[] GetTextBoxesContainsText_000(IBaseSlide? slide, string? text, bool checkPlaceholderText)
        {
            ArgumentNullException.ThrowIfNull(text);
            return SlideTexts.Frames(SlideOf(slide), checkPlaceholderText)
                   .Where(frame => TextModel.FrameText(frame).Contains(text, StringComparison.Ordinal)).ToArray<ITextFrame>();
        }

        private static ITextFrame[] GetAllTextFrames_000(IPresentation? pres, bool withMasters) =>
            Slides(PresentationOf(pres), withMasters).SelectMany(slide => SlideTexts.Frames(slide, true)).ToArray<ITextFrame>();

        /// <summary>The save format of the same name as the source format.</summary>
        private static SaveFormat ToSaveFormat_000(SourceFormat format) =>
            Enum.IsDefined(format) && Enum.TryParse(format.ToString(), out SaveFormat saved) && Enum.IsDefined(saved)
                ? saved
                : throw new ArgumentException($"The source format {format} has no save format.", nameof(format));

        private static Presentation PresentationOf(IPresentation? presentation) =>
            presentation as Presentation ?? throw new ArgumentNullException(nameof(presentation), "The presentation is missing.");

        private static StandInObject SlideOf(IBaseSlide? slide) =>
            slide as StandInObject ?? throw new ArgumentNullException(nameof(slide), "The slide is missing.");

        private static GroupShape GroupOf(IGroupShape? group) =>
            group as GroupShape ?? throw new ArgumentNullException(nameof(group), "The group shape is missing.");

        /// <summary>The slides of a presentation, its masters and their layouts first when `withMasters`.</summary>
        private static IEnumerable<StandInObject> Slides(Presentation presentation, bool withMasters) =>
            withMasters
                ? SlideTree.AllSlides(presentation).Where(slide => slide is not NotesSlide)
                : SlideTree.SlidesOf(presentation).Items.OfType<Slide>();

        private static IShape? Find(StandInObject slide, string? altText) =>
            Collect.Walk(slide).FirstOrDefault(shape => string.Equals(LibraryCalls.Get(shape, "AlternativeText") as string, altText,
                                                                      StringComparison.Ordinal));
    }
}
