using System;
using System.IO;
using System.Text;
using Ostrel.Pagora.Import;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An SVG image made from bytes, text or a stream (read during the
    /// call): its text and its bytes are kept in its store, with the resolver
    /// and base URI it was given. The stand-in resolves no external resource
    /// and fetches nothing; writing it "as EMF" writes the SVG bytes, since
    /// it draws nothing.
    /// </summary>
    [OptionalObject("ExternalResourceResolver")]
    public partial class SvgImage
    {
        internal byte[] Bytes => GetProperty<byte[]>("SvgData") ?? Array.Empty<byte>();

        private void Ctor_000(byte[]? data) => Keep(data ?? throw new ArgumentNullException(nameof(data)), null, null);

        private void Ctor_001(string? svgContent) =>
            Keep(Encoding.UTF8.GetBytes(svgContent ?? throw new ArgumentNullException(nameof(svgContent))), null, null);

        private void Ctor_002(Stream? stream) => Keep(MediaData.Read(stream), null, null);

        private void Ctor_003(byte[]? data, IExternalResourceResolver? externalResResolver, string? baseUri) =>
            Keep(data ?? throw new ArgumentNullException(nameof(data)), externalResResolver, baseUri);

        private void Ctor_004(string? svgContent, IExternalResourceResolver? externalResResolver, string? baseUri) =>
            Keep(Encoding.UTF8.GetBytes(svgContent ?? throw new ArgumentNullException(nameof(svgContent))),
                 externalResResolver, baseUri);

        private void Ctor_005(Stream? stream, IExternalResourceResolver? externalResResolver, string? baseUri) =>
            Keep(MediaData.Read(stream), externalResResolver, baseUri);

        private void WriteAsEmf_000(Stream? stream) => DocumentFile.Write(Bytes, stream);

        private void Keep(byte[] data, IExternalResourceResolver? resolver, string? baseUri)
        {
            SetProperty("SvgData", data);
            SetProperty("SvgContent", Encoding.UTF8.GetString(data));
            SetProperty("ExternalResourceResolver", resolver);
            SetProperty("BaseUri", baseUri);
        }
    }
}
