using System;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A custom XML part: a well-formed XML document (kept as its bytes under
    /// XmlData), its GUID (ItemId, a new one for each part added) and the
    /// namespaces its XML uses. Remove takes it out of its collection.
    /// </summary>
    public partial class CustomXmlPart
    {
        private CustomXmlPartCollection? _owner;

        /// <summary>A new part of `owner` holding `xml`, already checked.</summary>
        internal static CustomXmlPart Create(CustomXmlPartCollection owner, byte[] xml)
        {
            var part = new CustomXmlPart { _owner = owner };
            part.SetProperty("XmlData", xml);
            part.SetProperty("ItemId", Guid.NewGuid());
            return part;
        }

        /// <summary>The collection the part belongs to, or null once it was removed.</summary>
        internal CustomXmlPartCollection? Owner
        {
            get => _owner;
            set => _owner = value;
        }

        private byte[] Xml => GetProperty<byte[]>("XmlData") ?? Array.Empty<byte>();

        private void Remove_000()
        {
            if (_owner == null)
                throw new InvalidOperationException("The custom XML part belongs to no collection.");
            _owner.Detach(this);
        }

        private void XmlData_Set(byte[]? value) => SetProperty("XmlData", XmlPayload.Checked(value));

        private string XmlAsString_Get() => XmlPayload.Text(Xml);

        private void XmlAsString_Set(string? value) => SetProperty("XmlData", XmlPayload.Checked(value));

        private string[] NamespaceSchemas_Get() => Xml.Length == 0 ? Array.Empty<string>() : XmlPayload.Namespaces(Xml);
    }
}
