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
    /// keeps every text the API takes exactly, such a one as its UTF-16 units
    /// ({"utf16": [...]}): a value the writer writes, and a text an object
    /// keeps in its own state (a tag's name and value, a custom property's
    /// name, a signature's comments: Node, read back by Read). A password is
    /// hashed over its generalized UTF-8 (Bytes). What is left, a member
    /// name of the document's JSON, is never a text the API takes; one that
    /// holds a lone surrogate is refused when the document is saved.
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

        /// <summary>`text` as a document keeps it: a JSON string, or its UTF-16 units ({"utf16": [...]}) when it holds a lone surrogate.</summary>
        public static JsonNode? Node(string? text)
        {
            if (text == null || !HasLoneSurrogate(text))
                return text;
            var units = new JsonArray();
            foreach (char unit in text)
                units.Add((int)unit);
            return new JsonObject { ["utf16"] = units };
        }

        /// <summary>The text `node` keeps (Node): a JSON string, or UTF-16 units; null for anything else.</summary>
        public static string? Read(JsonNode? node)
        {
            if (node is JsonValue value)
                return value.TryGetValue(out string? text) ? text : null;
            if (node is not JsonObject { Count: 1 } units || units["utf16"] is not JsonArray list)
                return null;
            var read = new char[list.Count];
            for (int k = 0; k < list.Count; k++)
            {
                if (list[k] is not JsonValue unit || !unit.TryGetValue(out int number) || number is < 0 or > char.MaxValue)
                    return null;
                read[k] = (char)number;
            }
            return new string(read);
        }

        /// <summary>
        /// `text` as generalized UTF-8: each lone surrogate as the three bytes
        /// UTF-8 gives any other unit of its plane, so that every text has one
        /// byte form, and a text without one its UTF-8.
        /// </summary>
        public static byte[] Bytes(string text)
        {
            if (!HasLoneSurrogate(text))
                return Encoding.UTF8.GetBytes(text);
            var bytes = new List<byte>(text.Length * 3);
            for (int k = 0; k < text.Length; k++)
            {
                int point = IsPairAt(text, k) ? char.ConvertToUtf32(text[k], text[++k]) : text[k];
                if (point < 0x80)
                    bytes.Add((byte)point);
                else if (point < 0x800)
                    bytes.AddRange([(byte)(0xC0 | point >> 6), (byte)(0x80 | point & 0x3F)]);
                else if (point < 0x10000)
                    bytes.AddRange([(byte)(0xE0 | point >> 12), (byte)(0x80 | point >> 6 & 0x3F), (byte)(0x80 | point & 0x3F)]);
                else
                    bytes.AddRange([(byte)(0xF0 | point >> 18), (byte)(0x80 | point >> 12 & 0x3F), (byte)(0x80 | point >> 6 & 0x3F),
                                    (byte)(0x80 | point & 0x3F)]);
            }
            return bytes.ToArray();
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
