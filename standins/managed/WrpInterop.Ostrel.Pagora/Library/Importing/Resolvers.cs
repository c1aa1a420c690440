using System;
using System.IO;
using System.Text;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Import
{
    /// <summary>The external resource resolver: resolves URIs as text and opens only data URIs, in memory.</summary>
    public partial class ExternalResourceResolver
    {
        private string ResolveUri_000(string? baseUri, string? relativeUri) => ResourceUris.Resolve(baseUri, relativeUri);

        private Stream GetEntity_000(string? absoluteUri) => ResourceUris.Open(absoluteUri);
    }

    /// <summary>The HTML resolver resolves and opens as the external resource resolver does.</summary>
    public partial class HtmlExternalResolver
    {
        private string ResolveUri_000(string? baseUri, string? relativeUri) => ResourceUris.Resolve(baseUri, relativeUri);

        private Stream GetEntity_000(string? absoluteUri) => ResourceUris.Open(absoluteUri);
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Import;

    /// <summary>
    /// What the stand-in's resolvers do with URIs: a relative URI is resolved
    /// against its base as text, fetching nothing; an entity is opened only
    /// when its URI is a data URI (RFC 2397), decoded in memory. Every
    /// network address is refused, and so is every file: the resolvers are
    /// given no folder to read from.
    /// </summary>
    internal static class ResourceUris
    {
        /// <summary>The largest entity a data URI may hold.</summary>
        public const int MaxEntityBytes = 4 * 1024 * 1024;

        public static string Resolve(string? baseUri, string? relativeUri)
        {
            ArgumentNullException.ThrowIfNull(relativeUri);
            if (Uri.TryCreate(relativeUri, UriKind.Absolute, out Uri? absolute))
                return absolute.AbsoluteUri;
            if (baseUri != null && Uri.TryCreate(baseUri, UriKind.Absolute, out Uri? root) &&
                Uri.TryCreate(root, relativeUri, out Uri? resolved))
                return resolved.AbsoluteUri;
            return relativeUri;
        }

        public static Stream Open(string? absoluteUri)
        {
            ArgumentNullException.ThrowIfNull(absoluteUri);
            if (!absoluteUri.StartsWith("data:", StringComparison.OrdinalIgnoreCase))
            {
                if (Uri.TryCreate(absoluteUri, UriKind.Absolute, out Uri? uri) && !uri.IsFile)
                    throw SafeContent.RefuseFetch(absoluteUri);
                throw SafeContent.RefuseLinkedFile(absoluteUri);
            }
            int comma = absoluteUri.IndexOf(',');
            if (comma < 0)
                throw new ArgumentException("A data URI needs a comma before its data.", nameof(absoluteUri));
            string header = absoluteUri[5..comma], data = absoluteUri[(comma + 1)..];
            if (data.Length > 3 * MaxEntityBytes)
                throw TooLarge();
            byte[] bytes = header.EndsWith(";base64", StringComparison.OrdinalIgnoreCase)
                ? Convert.FromBase64String(data)
                : Encoding.UTF8.GetBytes(Uri.UnescapeDataString(data));
            if (bytes.Length > MaxEntityBytes)
                throw TooLarge();
            return new MemoryStream(bytes, writable: false);
        }

        private static ArgumentException TooLarge() =>
            new($"A data URI may hold {MaxEntityBytes} bytes at most.", "absoluteUri");
    }
}
