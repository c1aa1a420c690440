using System;
using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Documents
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
                if (char.IsHighSurrogate(text[k]) && k + 1 < text.Length && char.IsLowSurrogate(text[k + 1]))
                    k++;
                else if (char.IsSurrogate(text[k]))
                    return true;
            }
            return false;
        }

        /// <summary>The UTF-16 units of `text`, as numbers.</summary>
        public static JsonArray Units(string text) =>
            new(text.Select(unit => (JsonNode?)JsonValue.Create((int)unit)).ToArray());

        /// <summary>The string whose UTF-16 units `units` lists.</summary>
        public static string FromUnits(JsonNode units) =>
            new(units.AsArray().Select(unit => (char)(unit ?? throw new FormatException("a unit is missing")).GetValue<ushort>()).ToArray());

        /// <summary>
        /// Throws InvalidOperationException, naming where, when a name or string
        /// of the document holds text that its JSON cannot keep.
        /// </summary>
        public static void RefuseUnkeptText(JsonNode? node, string path)
        {
            switch (node)
            {
                case JsonObject members:
                    foreach (KeyValuePair<string, JsonNode?> member in members)
                    {
                        if (HasLoneSurrogate(member.Key))
                            throw Unkept($"a member name in '{path}'");
                        RefuseUnkeptText(member.Value, $"{path}.{member.Key}");
                    }
                    break;
                case JsonArray items:
                    for (int k = 0; k < items.Count; k++)
                        RefuseUnkeptText(items[k], $"{path}[{k}]");
                    break;
                case JsonValue value when value.TryGetValue(out string? text) && HasLoneSurrogate(text):
                    throw Unkept($"'{path}'");
            }
        }

        private static InvalidOperationException Unkept(string where) =>
            new($"The presentation cannot be saved: the text at {where} holds a lone surrogate, " +
                "which the stand-in document format cannot keep.");
    }
}
