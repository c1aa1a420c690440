using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Text;
using System.Xml;
using System.Xml.Linq;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The XML of a custom XML part: it must be a well-formed document; it is
    /// read without DTD processing and without resolving anything external.
    /// </summary>
    internal static class XmlPayload
    {
        /// <summary>The bytes of `xml`, checked; an ArgumentException when they hold no well-formed XML document.</summary>
        public static byte[] Checked(byte[]? xml)
        {
            ArgumentNullException.ThrowIfNull(xml);
            Parse(xml);
            return xml;
        }

        public static byte[] Checked(string? xml)
        {
            ArgumentNullException.ThrowIfNull(xml);
            return Checked(Encoding.UTF8.GetBytes(xml));
        }

        /// <summary>The text of the XML; the byte order mark and the declared encoding are honoured.</summary>
        public static string Text(byte[] xml)
        {
            using var reader = new StreamReader(new MemoryStream(xml), Encoding.UTF8, detectEncodingFromByteOrderMarks: true);
            return reader.ReadToEnd();
        }

        /// <summary>The namespaces the document uses, in order of appearance, each once.</summary>
        public static string[] Namespaces(byte[] xml)
        {
            XDocument document = Parse(xml);
            var found = new List<string>();
            foreach (XElement element in document.Descendants())
            {
                string space = element.Name.NamespaceName;
                if (space.Length != 0 && !found.Contains(space))
                    found.Add(space);
                foreach (XAttribute declaration in element.Attributes().Where(a => a.IsNamespaceDeclaration))
                {
                    if (declaration.Value.Length != 0 && !found.Contains(declaration.Value))
                        found.Add(declaration.Value);
                }
            }
            return found.ToArray();
        }

        private static XDocument Parse(byte[] xml)
        {
            var settings = new XmlReaderSettings { DtdProcessing = DtdProcessing.Prohibit, XmlResolver = null };
            try
            {
                using XmlReader reader = XmlReader.Create(new MemoryStream(xml), settings);
                return XDocument.Load(reader);
            }
            catch (XmlException error)
            {
                throw new ArgumentException("The custom XML part needs a well-formed XML document: " + error.Message, nameof(xml), error);
            }
        }
    }
}
