using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A custom XML part: a well-formed XML document (kept as its bytes under
    /// XmlData), its GUID (ItemId, a new one for each part added) and the
    /// namespaces its XML uses. Remove takes it out of its collection.
    /// </summary>
    public partial class CustomXmlPart
    {
        private byte[] Xml => GetProperty<byte[]>("XmlData") ?? Array.Empty<byte>();

        /// <summary>Takes the part out of the collection it belongs to (its owner).</summary>
        private void Remove_000() => ItemCollection.RemoveOwn<CustomXmlPartCollection>(this);

        private void XmlData_Set(byte[]? value) => SetProperty("XmlData", XmlPayload.Checked(value));

        private string XmlAsString_Get() => XmlPayload.Text(Xml);

        private void XmlAsString_Set(string? value) => SetProperty("XmlData", XmlPayload.Checked(value));

        private string[] NamespaceSchemas_Get() => Xml.Length == 0 ? Array.Empty<string>() : XmlPayload.Namespaces(Xml);
    }
}
