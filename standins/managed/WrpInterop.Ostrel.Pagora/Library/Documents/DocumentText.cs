using System;
using System.Collections.Generic;
using System.Text;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Text in a stand-in document. JSON text is Unicode, so a .NET string
    /// holding a lone surrogate (which a Python str may hand over) cannot be
    /// written as a JSON string: the JSON writer would put U+FFFD in its place
    /// and the reloaded document would differ without a word. The document
    /// writer keeps such a string value exactly as its UTF-16 units
    /// ({"utf16": [...]}); any other text of that kind (a name, a tag) is
    /// refused when the document is saved.
    /// </summary>
    internal static class DocumentText
    {
        /// <summary>True when `text` holds a surrogate that is not half of a pair.</summary>
        public static bool HasLoneSurrogate(string text)
        {
            for (int k = 0; k < text.Length; k++)
            {
                if (IsPairAt(text, k))
                    k++;
                else if (char.IsSurrogate(text[k]))
                    return true;
            }
            return false;
        }

        /// <summary>True when a surrogate pair starts at `k` in `text`.</summary>
        public static bool IsPairAt(string text, int k) =>
            char.IsHighSurrogate(text[k]) && k + 1 < text.Length && char.IsLowSurrogate(text[k + 1]);

        /// <summary>`text` for a message: each lone surrogate written as Python writes it (\udcff).</summary>
        public static string Shown(string text)
        {
            if (!HasLoneSurrogate(text))
                return text;
            var shown = new StringBuilder(text.Length + 8);
            for (int k = 0; k < text.Length; k++)
            {
                if (IsPairAt(text, k))
                    shown.Append(text[k]).Append(text[++k]);
                else if (char.IsSurrogate(text[k]))
                    shown.Append($"\\u{(int)text[k]:x4}");
                else
                    shown.Append(text[k]);
            }
            return shown.ToString();
        }

        /// <summary>
        /// Throws InvalidOperationException, naming where, when a name or string
        /// of the document (called `name`) holds text that its JSON cannot keep.
        /// </summary>
        public static void RefuseUnkeptText(JsonNode root, string name)
        {
            if (UnkeptText(root) is (string path, bool isName))
                throw Unkept(isName ? $"a member name in '{name}{path}'" : $"'{name}{path}'");
        }

        /// <summary>
        /// The path below `node` of the first text that JSON cannot keep, and
        /// whether it is a member name of the object there; null when there is
        /// none. The path is made only for what is found.
        /// </summary>
        private static (string Path, bool IsName)? UnkeptText(JsonNode? node)
        {
            switch (node)
            {
                case JsonObject members:
                    foreach (KeyValuePair<string, JsonNode?> member in members)
                    {
                        if (HasLoneSurrogate(member.Key))
                            return (string.Empty, true);
                        if (UnkeptText(member.Value) is (string path, bool isName))
                            return ($".{member.Key}{path}", isName);
                    }
                    return null;
                case JsonArray items:
                    for (int k = 0; k < items.Count; k++)
                    {
                        if (UnkeptText(items[k]) is (string path, bool isName))
                            return ($"[{k}]{path}", isName);
                    }
                    return null;
                case JsonValue value when value.TryGetValue(out string? text) && HasLoneSurrogate(text):
                    return (string.Empty, false);
                default:
                    return null;
            }
        }

        private static InvalidOperationException Unkept(string where) =>
            new($"The presentation cannot be saved: the text at {where} holds a lone surrogate, " +
                "which the stand-in document format cannot keep.");
    }
}
