using System;
using System.Collections.Generic;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Named text values kept as a collection's item list of names, in the
    /// order they were added, with the values in a dictionary beside it
    /// (tags, the properties of a control). What such a collection keeps
    /// outside its store goes into a document and into a copy through here.
    /// </summary>
    internal static class NamedTexts
    {
        /// <summary>[[name, value], ...] in the order of the names.</summary>
        public static JsonArray Save(IEnumerable<string> names, IReadOnlyDictionary<string, string> values)
        {
            var pairs = new JsonArray();
            foreach (string name in names)
                pairs.Add(new JsonArray(name, values[name]));
            return pairs;
        }

        /// <summary>Adds every pair Save wrote, in order, through `add`; a malformed pair is skipped and noted.</summary>
        public static void Load(JsonNode? state, ObjectGraphReader reader, string path, Action<string, string> add)
        {
            if (state is not JsonArray pairs)
                return;
            for (int k = 0; k < pairs.Count; k++)
            {
                if (pairs[k] is JsonArray { Count: 2 } pair && ObjectGraphReader.Text(pair[0]) is string name &&
                    ObjectGraphReader.Text(pair[1]) is string value)
                    add(name, value);
                else
                    reader.Skip<object>($"{path}[{k}]");
            }
        }

        /// <summary>Gives the values of a copied collection (whose items are the names already) to the copy.</summary>
        public static void CopyInto(IReadOnlyDictionary<string, string> values, IDictionary<string, string> copy)
        {
            foreach (KeyValuePair<string, string> entry in values)
                copy[entry.Key] = entry.Value;
        }
    }
}
