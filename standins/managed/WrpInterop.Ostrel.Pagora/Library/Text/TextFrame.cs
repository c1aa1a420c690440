using System;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A text frame: its text is its paragraphs' texts joined by "\r", and
    /// setting it rebuilds one paragraph with one portion per line. Searching,
    /// highlighting and replacing work on the portions (TextSearch).
    /// ITextFrame numbers the two highlight_regex overloads the other way
    /// round, hence its interface-numbered pair.
    /// </summary>
    public partial class TextFrame
    {
        private string Text_Get() => TextModel.FrameText(this);

        private void Text_Set(string? value) => TextModel.SetFrameText(this, value);

        private void HighlightText_000(string? text, Color highlightColor) =>
            TextSearch.Highlight(this, TextSearch.ForText(text, null), highlightColor, null);

        private void HighlightText_001(string? text, Color highlightColor, ITextHighlightingOptions? options) =>
            TextSearch.Highlight(this, TextSearch.ForText(text, options), highlightColor, null);

        private void HighlightText_002(string? text, Color highlightColor, ITextSearchOptions? options, IFindResultCallback? callback) =>
            TextSearch.Highlight(this, TextSearch.ForText(text, options), highlightColor, callback);

        private void HighlightRegex_000(string? regex, Color highlightColor, ITextHighlightingOptions? options) =>
            TextSearch.Highlight(this, TextSearch.ForRegex(regex, options), highlightColor, null);

        private void HighlightRegex_001(string? regex, Color highlightColor) =>
            TextSearch.Highlight(this, TextSearch.ForRegex(regex, null), highlightColor, null);

        private void ITextFrame_HighlightRegex_000(string? regex, Color highlightColor) => HighlightRegex_001(regex, highlightColor);

        private void ITextFrame_HighlightRegex_001(string? regex, Color highlightColor, ITextHighlightingOptions? options) =>
            HighlightRegex_000(regex, highlightColor, options);

        private void ReplaceText_000(string? oldText, string? newText, ITextSearchOptions? options, IFindResultCallback? callback) =>
            TextSearch.Replace(this, TextSearch.ForText(oldText, options), literal: true, newText, callback);

        private void ReplaceRegex_000(string? regex, string? newText) =>
            TextSearch.Replace(this, TextSearch.ForRegex(regex, null), literal: false, newText, null);

        private void JoinPortionsWithSameFormatting_000()
        {
            foreach (StandInObject paragraph in TextModel.Paragraphs(this))
                TextModel.JoinPortions(paragraph);
        }

        /// <summary>The text split into the frame format's columns: its paragraphs shared out in order, as evenly as they go.</summary>
        private string[] SplitTextByColumns_000()
        {
            string[] paragraphs = TextModel.Paragraphs(this).Select(TextModel.TextOf).ToArray();
            object? format = Properties.Read(this, "TextFrameFormat", typeof(TextFrameFormat));
            int columns = Math.Max(1, (format as StandInObject)?.GetProperty<int>("ColumnCount") ?? 1);
            int perColumn = Math.Max(1, (paragraphs.Length + columns - 1) / columns);
            return paragraphs.Chunk(perColumn).Select(chunk => string.Join(TextModel.ParagraphBreak, chunk)).ToArray();
        }
    }
}
