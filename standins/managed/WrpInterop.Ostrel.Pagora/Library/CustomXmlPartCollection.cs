using System;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The custom XML parts of the custom data, in its item list. The class
    /// and the interface number the text and the bytes overloads of Add the
    /// other way round; both forms are taken by the same method, which tells
    /// text from bytes by the value.
    /// </summary>
    public partial class CustomXmlPartCollection : IDocumentState
    {
        private ICustomXmlPart Add_000(object? xml) => AddXml(xml);

        private ICustomXmlPart Add_001(object? xml) => AddXml(xml);

        private ICustomXmlPart Add_002(System.IO.Stream? inputStream) => Attach(XmlPayload.Checked(DocumentFile.ReadAll(inputStream)));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private bool Remove_000(ICustomXmlPart? item) => Items.TryRemove(item);

        private void Clear_000() => Items.Clear();

        internal ICustomXmlPart[] Parts() => Items.ToArray<ICustomXmlPart>();

        private ICustomXmlPart AddXml(object? xml) => xml switch
        {
            string text => Attach(XmlPayload.Checked(text)),
            byte[] bytes => Attach(XmlPayload.Checked(bytes)),
            _ => throw new ArgumentNullException(nameof(xml), "The custom XML part needs its XML."),
        };

        /// <summary>A new part holding `xml`, already checked, with a new GUID.</summary>
        private CustomXmlPart Attach(byte[] xml) => Make.Add<CustomXmlPart>(this, ("XmlData", xml), ("ItemId", Guid.NewGuid()));

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => writer.Values(ItemList);

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            JsonArray parts = ObjectGraphReader.List(state, path);
            for (int k = 0; k < parts.Count; k++)
            {
                switch (reader.Object(parts[k], $"{path}[{k}]"))
                {
                    case CustomXmlPart part:
                        Items.Add(part);
                        break;
                    case { } other:
                        throw DocumentFile.Corrupt($"{Nouns.WithArticle(other.GetType())} is no custom XML part", $"{path}[{k}]");
                }
            }
        }
    }
}
