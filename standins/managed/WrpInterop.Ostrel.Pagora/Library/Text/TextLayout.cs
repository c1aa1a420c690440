using System;
using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The one layout the stand-in gives text, for the rectangles and
    /// coordinates it reports (in points on the slide): the text starts at
    /// the top left corner of the shape that holds the frame, moved in by the
    /// frame format's margins; paragraphs stack downwards, each moved right
    /// by its own margin_left; a line is as high as the paragraph's largest
    /// font (a portion's font_height, DefaultFontHeight where none is set)
    /// times its line spacing (space_within: a percentage when positive, a
    /// height in points when negative, single when not set); a character is
    /// half its font height wide; lines end only at line breaks ("\v"), never
    /// at the frame's width. A paragraph is as wide as the frame's inside
    /// (as its longest line when it is in no shape); text in no frame or
    /// shape starts at (0, 0).
    /// </summary>
    internal static class TextLayout
    {
        public const float DefaultFontHeight = 18f;

        private const char LineBreak = '\v';

        public static RectangleF ParagraphRect(StandInObject paragraph)
        {
            (PointF origin, float width) = Area(paragraph);
            float top = origin.Y;
            if (Owners.FirstOf(paragraph, typeof(TextFrame), includeStart: false) is StandInObject frame)
            {
                foreach (StandInObject earlier in TextModel.Paragraphs(frame).TakeWhile(p => !ReferenceEquals(p, paragraph)))
                    top += Height(earlier);
            }
            float margin = MarginOf(paragraph);
            float wide = width >= 0 ? width - margin : Runs(TextModel.Portions(paragraph)).Select(run => run.Right).DefaultIfEmpty(0f).Max();
            return new RectangleF(origin.X + margin, top, Math.Max(0f, wide), Height(paragraph));
        }

        /// <summary>The box of a portion's characters, on the lines they stand on.</summary>
        public static RectangleF PortionRect(StandInObject portion)
        {
            if (Owners.FirstOf(portion, typeof(Paragraph), includeStart: false) is not StandInObject paragraph)
            {
                Run alone = Runs(new[] { portion }).Single();
                return new RectangleF(alone.Left, 0, alone.Right - alone.Left, (alone.LastRow + 1) * LineHeight(new[] { portion }, null));
            }
            RectangleF place = ParagraphRect(paragraph);
            StandInObject[] portions = TextModel.Portions(paragraph);
            float line = LineHeight(portions, paragraph);
            Run run = Runs(portions).First(r => ReferenceEquals(r.Portion, portion));
            return new RectangleF(place.X + run.Left, place.Y + run.FirstRow * line, run.Right - run.Left,
                                  (run.LastRow - run.FirstRow + 1) * line);
        }

        /// <summary>Where a portion's characters stand in its paragraph: from line FirstRow to LastRow, between Left and Right.</summary>
        private readonly record struct Run(StandInObject Portion, int FirstRow, int LastRow, float Left, float Right);

        /// <summary>The runs of the portions of one paragraph, in order: each goes on where the one before ends.</summary>
        private static IEnumerable<Run> Runs(StandInObject[] portions)
        {
            int row = 0;
            float x = 0;
            foreach (StandInObject portion in portions)
            {
                int first = row;
                float left = x, right = x, width = FontHeight(portion) / 2f;
                foreach (char c in TextModel.TextOf(portion))
                {
                    if (c == LineBreak)
                    {
                        row++;
                        x = left = 0;
                        continue;
                    }
                    x += width;
                    right = Math.Max(right, x);
                }
                yield return new Run(portion, first, row, left, right);
            }
        }

        /// <summary>The height of a paragraph: its lines times the line height.</summary>
        private static float Height(StandInObject paragraph) =>
            (TextModel.ParagraphText(paragraph).Count(c => c == LineBreak) + 1) * LineHeight(TextModel.Portions(paragraph), paragraph);

        private static float LineHeight(StandInObject[] portions, StandInObject? paragraph)
        {
            float font = portions.Length == 0 ? DefaultFontHeight : portions.Max(FontHeight);
            float spacing = paragraph == null ? 0f : Number(Format(paragraph, "ParagraphFormat"), "SpaceWithin");
            return spacing > 0 ? font * spacing / 100f : spacing < 0 ? -spacing : font;
        }

        private static float FontHeight(StandInObject portion)
        {
            float height = Number(Format(portion, "PortionFormat"), "FontHeight");
            return height > 0 ? height : DefaultFontHeight;
        }

        /// <summary>Where the text of the frame holding `paragraph` starts, and the width inside the frame (-1 for no shape).</summary>
        private static (PointF Origin, float Width) Area(StandInObject paragraph)
        {
            StandInObject? frame = Owners.FirstOf(paragraph, typeof(TextFrame), includeStart: false) as StandInObject;
            if (frame == null || Owners.FirstOf(frame, typeof(IShape), includeStart: false) is not StandInObject shape)
                return (PointF.Empty, -1);
            StandInObject? format = Format(frame, "TextFrameFormat");
            float left = Number(format, "MarginLeft"), right = Number(format, "MarginRight"), top = Number(format, "MarginTop");
            return (new PointF(Number(shape, "X") + left, Number(shape, "Y") + top), Math.Max(0f, Number(shape, "Width") - left - right));
        }

        private static float MarginOf(StandInObject paragraph) => Number(Format(paragraph, "ParagraphFormat"), "MarginLeft");

        /// <summary>The format an object keeps under `property`, without making one (null when none was made).</summary>
        private static StandInObject? Format(StandInObject holder, string property) => LibraryCalls.Kept<StandInObject>(holder, property);

        /// <summary>A number the object holds, 0 when it holds none (or not a number).</summary>
        private static float Number(StandInObject? holder, string property)
        {
            object? value = holder?.PropertyStore.GetValueOrDefault(property);
            float number = value is IConvertible convertible and not string and not Enum ? Convert.ToSingle(convertible) : 0f;
            return float.IsFinite(number) ? number : 0f;
        }
    }
}
