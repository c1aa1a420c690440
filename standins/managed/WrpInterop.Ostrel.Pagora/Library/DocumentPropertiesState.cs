using System;
using System.Collections.Generic;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The custom properties in a saved document, beside the built-in ones
    /// that the property store keeps: a list of {"name", "value"} in their
    /// order, each value written as the document writes any value, so that
    /// its type comes back with it (a null value is a null string), and the
    /// name as the document keeps a text (DocumentText.Node).
    /// </summary>
    public partial class DocumentProperties : IDocumentState
    {
        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer)
        {
            if (CustomProperties.Count == 0)
                return null;
            var saved = new JsonArray();
            foreach (KeyValuePair<string, CustomValue> entry in CustomProperties)
            {
                writer.TryValue(entry.Value.Value, out JsonNode? value);
                saved.Add(new JsonObject { ["name"] = DocumentText.Node(entry.Key), ["value"] = value });
            }
            return saved;
        }

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            CustomProperties.Clear();
            JsonArray saved = ObjectGraphReader.List(state, path);
            for (int k = 0; k < saved.Count; k++)
            {
                string where = $"{path}[{k}]";
                if (saved[k] is not JsonObject entry || DocumentText.Read(entry["name"]) is not string name)
                    throw DocumentFile.Corrupt("the custom property has no name", where);
                if (!reader.TryValue(entry["value"], where, out object? value))
                    continue;
                CustomKind kind = KindOf(value) ?? throw DocumentFile.Corrupt("the value is of no custom property's kind", where);
                CustomProperties[name] = new CustomValue(kind, value);
            }
        }

        private static CustomKind? KindOf(object? value) => value switch
        {
            bool => CustomKind.Boolean,
            int => CustomKind.Int32,
            DateTime => CustomKind.DateTime,
            string or null => CustomKind.String,
            float => CustomKind.Single,
            double => CustomKind.Double,
            _ => null,
        };
    }
}
