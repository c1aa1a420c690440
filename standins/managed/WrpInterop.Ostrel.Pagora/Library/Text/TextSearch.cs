using System;
using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using System.Text.RegularExpressions;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Finding, highlighting and replacing text in a text frame, portion by
    /// portion: a match lies inside one portion. Highlighting splits a
    /// portion at its matches, so that each match is a portion of its own
    /// whose format's highlight colour is set; replacing rewrites the
    /// portions' texts. The find-result callback, when one is given, hears of
    /// every match with the frame's whole text and the match's position in
    /// it. Every expression runs under the stand-in's match timeout.
    /// </summary>
    internal static class TextSearch
    {
        /// <summary>The expression finding `text` literally, by the flags of a search or highlighting options object (none: neither flag).</summary>
        public static Regex ForText(string? text, object? options)
        {
            if (string.IsNullOrEmpty(text))
                throw new ArgumentException("The text to find is empty.", nameof(text));
            string pattern = Regex.Escape(text);
            if (Flag(options, "WholeWordsOnly"))
                pattern = $@"(?<!\w){pattern}(?!\w)";
            return SafeContent.Regex(pattern, Flag(options, "CaseSensitive") ? RegexOptions.None : RegexOptions.IgnoreCase);
        }

        /// <summary>The expression `pattern`, case-insensitive when the options say so.</summary>
        public static Regex ForRegex(string? pattern, object? options) =>
            SafeContent.Regex(pattern, options != null && !Flag(options, "CaseSensitive") ? RegexOptions.IgnoreCase : RegexOptions.None);

        /// <summary>Gives every match its own portion, highlighted with `color`.</summary>
        public static void Highlight(StandInObject frame, Regex regex, Color color, IFindResultCallback? callback)
        {
            string source = TextModel.FrameText(frame);
            foreach ((StandInObject paragraph, StandInObject portion, string text, int offset) in PortionsOf(frame))
            {
                Match[] matches = Matches(regex, text);
                if (matches.Length == 0)
                    continue;
                Report(frame, source, callback, matches, offset);
                Split(paragraph, portion, text, matches, color);
            }
        }

        /// <summary>Replaces every match by `replacement` (literally, or as a substitution pattern of the expression).</summary>
        public static void Replace(StandInObject frame, Regex regex, bool literal, string? replacement, IFindResultCallback? callback)
        {
            string with = replacement ?? "";
            string source = TextModel.FrameText(frame);
            foreach ((_, StandInObject portion, string text, int offset) in PortionsOf(frame))
            {
                Match[] matches = Matches(regex, text);
                if (matches.Length == 0)
                    continue;
                Report(frame, source, callback, matches, offset);
                portion.SetProperty("Text", literal ? regex.Replace(text, _ => with) : regex.Replace(text, with));
            }
        }

        /// <summary>Every portion of the frame with its paragraph, its text and where that text starts in the frame's text.</summary>
        private static IEnumerable<(StandInObject Paragraph, StandInObject Portion, string Text, int Offset)> PortionsOf(StandInObject frame)
        {
            var found = new List<(StandInObject, StandInObject, string, int)>();
            int offset = 0;
            foreach (StandInObject paragraph in TextModel.Paragraphs(frame))
            {
                foreach (StandInObject portion in TextModel.Portions(paragraph))
                {
                    string text = TextModel.TextOf(portion);
                    found.Add((paragraph, portion, text, offset));
                    offset += text.Length;
                }
                offset += TextModel.ParagraphBreak.Length;
            }
            return found;
        }

        private static Match[] Matches(Regex regex, string text) => regex.Matches(text).Where(m => m.Length > 0).ToArray();

        /// <summary>Tells the callback of each match: the frame, its text before the call and the match's position in it.</summary>
        private static void Report(StandInObject frame, string source, IFindResultCallback? callback, Match[] matches, int offset)
        {
            if (callback == null)
                return;
            foreach (Match match in matches)
                LibraryCalls.Call(callback, "FoundResult", 0, frame, source, match.Value, offset + match.Index);
        }

        /// <summary>Splits `portion` into the pieces between and at the matches; the pieces at matches are highlighted.</summary>
        private static void Split(StandInObject paragraph, StandInObject portion, string text, Match[] matches, Color color)
        {
            var pieces = new List<(string Text, bool Found)>();
            int at = 0;
            foreach (Match match in matches)
            {
                if (match.Index > at)
                    pieces.Add((text[at..match.Index], false));
                pieces.Add((match.Value, true));
                at = match.Index + match.Length;
            }
            if (at < text.Length)
                pieces.Add((text[at..], false));
            PortionCollection portions = TextModel.PortionsOf(paragraph);
            int index = portions.Items.IndexOf(portion);
            StandInObject original = Make.Clone(portion);
            for (int k = 0; k < pieces.Count; k++)
            {
                StandInObject piece = k == 0 ? portion : portions.Items.Insert(index + k, Make.Clone(original));
                piece.SetProperty("Text", pieces[k].Text);
                if (pieces[k].Found)
                    TextModel.HighlightOf(piece).SetColor(color);
            }
        }

        /// <summary>Whether a search takes in the notes slides too (search options with include_notes set).</summary>
        public static bool IncludesNotes(object? options) => Flag(options, "IncludeNotes");

        private static bool Flag(object? options, string name) => LibraryCalls.Get(options, name) is true;
    }
}
