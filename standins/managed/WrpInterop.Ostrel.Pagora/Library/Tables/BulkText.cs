using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// set_text_format of tables, rows and columns: the values the source
    /// format holds (those set on it) go into the matching format of every
    /// cell's text: a portion format into each portion's, a paragraph format
    /// into each paragraph's, a text-frame format into the text frame's. An
    /// object the source holds as its own (a fill of a portion format) is
    /// copied, so the cells share nothing with the source.
    /// </summary>
    internal static class BulkText
    {
        public static void Portions(IEnumerable<Cell> cells, IPortionFormat? source)
        {
            StandInObject format = Source(source);
            foreach (StandInObject paragraph in cells.SelectMany(Paragraphs))
            {
                foreach (StandInObject portion in Held<PortionCollection>(paragraph, "Portions").Items.OfType<StandInObject>())
                    CopyInto(format, Held<PortionFormat>(portion, "PortionFormat"));
            }
        }

        public static void Paragraphs(IEnumerable<Cell> cells, IParagraphFormat? source)
        {
            StandInObject format = Source(source);
            foreach (StandInObject paragraph in cells.SelectMany(Paragraphs))
                CopyInto(format, Held<ParagraphFormat>(paragraph, "ParagraphFormat"));
        }

        public static void TextFrames(IEnumerable<Cell> cells, ITextFrameFormat? source)
        {
            StandInObject format = Source(source);
            foreach (Cell cell in cells)
                CopyInto(format, Held<TextFrameFormat>(Held<TextFrame>(cell, "TextFrame"), "TextFrameFormat"));
        }

        private static StandInObject Source(object? source) =>
            source as StandInObject ?? throw new ArgumentNullException(nameof(source), "The format to apply is missing.");

        private static IEnumerable<StandInObject> Paragraphs(Cell cell) =>
            Held<ParagraphCollection>(Held<TextFrame>(cell, "TextFrame"), "Paragraphs").Items.OfType<StandInObject>();

        /// <summary>What `owner` holds under `property` (as its getter reads it), made as its getter makes it when there is nothing.</summary>
        private static StandInObject Held<T>(StandInObject owner, string property) where T : StandInObject =>
            LibraryCalls.Get(owner, property) as StandInObject ?? LibraryCalls.Child<T>(owner, property);

        private static void CopyInto(StandInObject source, StandInObject target)
        {
            if (ReferenceEquals(source, target))
                return;
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore.ToArray())
            {
                object? value = entry.Value is StandInObject held && ReferenceEquals(held.Owner, source) ? Make.Clone(held) : entry.Value;
                target.SetProperty(entry.Key, value);
            }
        }
    }
}
