using System;
using System.Text;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Export
{
    /// <summary>
    /// The HTML an export writes, as formatting controllers give it: markup
    /// as it stands, text and attribute values escaped. A part of a
    /// character array is given by its start and length, which must lie in
    /// the array. The HTML so far is the generator's text (its ToString);
    /// each write appends to it, so a page takes time in proportion to its
    /// length.
    /// </summary>
    public partial class HtmlGenerator
    {
        private readonly StringBuilder _html = new();

        private void AddHtml_000(string? html) => Append(Given(html, nameof(html)));

        private void AddHtml_001(char[]? html) => Append(Part(html, 0, html?.Length ?? 0, nameof(html)));

        private void AddHtml_002(char[]? html, int startIndex, int length) => Append(Part(html, startIndex, length, nameof(html)));

        private void AddText_000(string? text) => Append(OutputEscaping.MarkupText(Given(text, nameof(text))));

        private void AddText_001(char[]? text) => AddText_000(Part(text, 0, text?.Length ?? 0, nameof(text)));

        private void AddText_002(char[]? text, int startIndex, int length) => AddText_000(Part(text, startIndex, length, nameof(text)));

        private void AddAttributeValue_000(string? value) => Append(OutputEscaping.MarkupAttribute(Given(value, nameof(value))));

        private void AddAttributeValue_001(char[]? value) => AddAttributeValue_000(Part(value, 0, value?.Length ?? 0, nameof(value)));

        private void AddAttributeValue_002(char[]? value, int startIndex, int length) =>
            AddAttributeValue_000(Part(value, startIndex, length, nameof(value)));

        /// <summary>The HTML written so far.</summary>
        internal string Html => _html.ToString();

        internal void Append(string html) => _html.Append(html);

        public override string ToString() => Html;

        private static string Given(string? text, string parameter) => text ?? throw new ArgumentNullException(parameter);

        private static string Part(char[]? characters, int startIndex, int length, string parameter)
        {
            ArgumentNullException.ThrowIfNull(characters, parameter);
            if (startIndex < 0 || length < 0 || startIndex > characters.Length - length)
                throw new ArgumentOutOfRangeException(nameof(length), length,
                    $"{length} characters from index {startIndex} are not in an array of {characters.Length}.");
            return new string(characters, startIndex, length);
        }
    }
}
