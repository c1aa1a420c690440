using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The text tree of the stand-in: a text frame holds its paragraphs in the
    /// item list of its "Paragraphs" collection, a paragraph its portions in
    /// the item list of its "Portions" collection, and a portion its text
    /// under "Text". A frame's text is its paragraphs' texts joined by "\r";
    /// a paragraph's text is its portions' texts joined.
    /// </summary>
    internal static class TextModel
    {
        /// <summary>The separator of paragraphs in a text frame's text.</summary>
        public const string ParagraphBreak = "\r";

        private static readonly string[] s_breaks = { "\r\n", "\r", "\n" };

        public static ParagraphCollection ParagraphsOf(StandInObject frame) =>
            LibraryCalls.Child<ParagraphCollection>(frame, "Paragraphs");

        public static PortionCollection PortionsOf(StandInObject paragraph) =>
            LibraryCalls.Child<PortionCollection>(paragraph, "Portions");

        /// <summary>The paragraphs of a frame, in order (items of other runtime types included).</summary>
        public static StandInObject[] Paragraphs(StandInObject frame) => ParagraphsOf(frame).Items.OfType<StandInObject>().ToArray();

        /// <summary>The portions of a paragraph, in order.</summary>
        public static StandInObject[] Portions(StandInObject paragraph) => PortionsOf(paragraph).Items.OfType<StandInObject>().ToArray();

        /// <summary>The text of any text object, as its getter reads it ("" for none).</summary>
        public static string TextOf(object? item) => LibraryCalls.Get(item, "Text") as string ?? "";

        public static string FrameText(StandInObject frame) => string.Join(ParagraphBreak, Paragraphs(frame).Select(TextOf));

        public static string ParagraphText(StandInObject paragraph) => string.Concat(Portions(paragraph).Select(TextOf));

        /// <summary>
        /// Replaces the paragraphs of a frame by one paragraph per line of
        /// `text` ("\r", "\n" or "\r\n" end a line), each with one portion.
        /// The new paragraphs and portions take copies of the formats of the
        /// first paragraph and its first portion, as the library keeps the
        /// formatting of the text it replaces.
        /// </summary>
        public static void SetFrameText(StandInObject frame, string? text)
        {
            ParagraphCollection paragraphs = ParagraphsOf(frame);
            StandInObject? first = Paragraphs(frame).FirstOrDefault();
            object? paragraphFormat = first?.PropertyStore.GetValueOrDefault("ParagraphFormat");
            object? portionFormat = first == null ? null : FirstPortionFormat(first);
            string[] lines = (text ?? "").Split(s_breaks, StringSplitOptions.None);
            paragraphs.Items.Clear();
            foreach (string line in lines)
            {
                Paragraph paragraph = Make.Add<Paragraph>(paragraphs);
                if (paragraphFormat is StandInObject format)
                    paragraph.SetProperty("ParagraphFormat", Make.Clone(format));
                AddPortion(paragraph, line, portionFormat);
            }
        }

        /// <summary>Replaces the portions of a paragraph by one portion holding `text`, formatted as its first portion was.</summary>
        public static void SetParagraphText(StandInObject paragraph, string? text)
        {
            object? portionFormat = FirstPortionFormat(paragraph);
            PortionsOf(paragraph).Items.Clear();
            AddPortion(paragraph, text ?? "", portionFormat);
        }

        /// <summary>A new portion of `paragraph` holding `text`, with a copy of `format` when that is a format.</summary>
        public static Portion AddPortion(StandInObject paragraph, string text, object? format)
        {
            Portion portion = Make.Add<Portion>(PortionsOf(paragraph), ("Text", text));
            if (format is StandInObject kept)
                portion.SetProperty("PortionFormat", Make.Clone(kept));
            return portion;
        }

        /// <summary>A copy of `item` belonging to nothing: its store and items, with the objects under it copied.</summary>
        public static T Copy<T>(T? item, string parameter) where T : class
        {
            ArgumentNullException.ThrowIfNull(item, parameter);
            return item is StandInObject source ? (T)(object)Make.Clone(source) : item;
        }

        /// <summary>Merges neighbouring portions of a paragraph whose formats hold the same values and that carry no field.</summary>
        public static void JoinPortions(StandInObject paragraph)
        {
            PortionCollection portions = PortionsOf(paragraph);
            for (int k = portions.Items.Count - 1; k > 0; k--)
            {
                if (portions.Items[k] is not StandInObject later || portions.Items[k - 1] is not StandInObject earlier)
                    continue;
                if (HasField(earlier) || HasField(later) ||
                    !FormatValues.Same(earlier.PropertyStore.GetValueOrDefault("PortionFormat"),
                                       later.PropertyStore.GetValueOrDefault("PortionFormat")))
                    continue;
                earlier.SetProperty("Text", TextOf(earlier) + TextOf(later));
                portions.Items.RemoveAt(k);
            }
        }

        /// <summary>The highlight colour of a portion's format.</summary>
        public static ColorFormat HighlightOf(StandInObject portion) =>
            LibraryCalls.Child<ColorFormat>(LibraryCalls.Child<PortionFormat>(portion, "PortionFormat"), "HighlightColor");

        private static bool HasField(StandInObject portion) => portion.PropertyStore.GetValueOrDefault("Field") != null;

        private static object? FirstPortionFormat(StandInObject paragraph) =>
            Portions(paragraph).FirstOrDefault()?.PropertyStore.GetValueOrDefault("PortionFormat");
    }
}
