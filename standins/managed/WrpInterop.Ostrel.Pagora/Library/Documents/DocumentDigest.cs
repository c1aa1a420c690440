using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using System.Text.Json;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The digest that binds a stand-in signature to the content it was
    /// saved with: SHA-256 over the certificate and the SHA-256 of the bytes
    /// of the presentation's JSON as the document holds them, and, from
    /// version CoversVersion on, the header's version, which decides how
    /// that content reads (its ids, say), so that a document given another
    /// version is no longer the one signed. The digests of the versions
    /// before stay as those versions made them (version 4's covered the
    /// content alone, as the third's did): in the format's first
    /// version, over the certificate and a canonical walk of the content's
    /// JSON (member names, texts and number texts, not the file's spacing or
    /// escaping). It detects a changed document; it is no cryptographic
    /// signature, which the stand-in does not make.
    /// </summary>
    internal static class DocumentDigest
    {
        /// <summary>The first version of the format whose digests cover the version too.</summary>
        public const int CoversVersion = 5;

        /// <summary>The digest for `certificate` of content of `version` whose bytes have the SHA-256 `contentHash`.</summary>
        public static string Of(byte[] contentHash, int version, byte[] certificate)
        {
            using var hash = IncrementalHash.CreateHash(HashAlgorithmName.SHA256);
            hash.AppendData(BitConverter.GetBytes(certificate.Length));
            hash.AppendData(certificate);
            hash.AppendData(contentHash);
            if (version >= CoversVersion)
                hash.AppendData(BitConverter.GetBytes(version));
            return Convert.ToHexString(hash.GetHashAndReset());
        }

        /// <summary>The digest for `certificate` of content of the format's first version.</summary>
        public static string Of(JsonNode? content, byte[] certificate)
        {
            using var hash = IncrementalHash.CreateHash(HashAlgorithmName.SHA256);
            hash.AppendData(BitConverter.GetBytes(certificate.Length));
            hash.AppendData(certificate);
            Feed(hash, content);
            return Convert.ToHexString(hash.GetHashAndReset());
        }

        private static void Feed(IncrementalHash hash, JsonNode? node)
        {
            switch (node)
            {
                case null:
                    Token(hash, 'n', string.Empty);
                    break;
                case JsonObject fields:
                    Token(hash, '{', fields.Count.ToString());
                    foreach ((string name, JsonNode? value) in fields)
                    {
                        Token(hash, 'k', name);
                        Feed(hash, value);
                    }
                    break;
                case JsonArray items:
                    Token(hash, '[', items.Count.ToString());
                    foreach (JsonNode? item in items)
                        Feed(hash, item);
                    break;
                case JsonValue value when value.TryGetValue(out string? text):
                    Token(hash, 's', text);
                    break;
                default:
                    Token(hash, 'v', node.ToJsonString());
                    break;
            }
        }

        private static void Token(IncrementalHash hash, char kind, string text)
        {
            byte[] bytes = Encoding.UTF8.GetBytes(text);
            hash.AppendData(new[] { (byte)kind });
            hash.AppendData(BitConverter.GetBytes(bytes.Length));
            hash.AppendData(bytes);
        }
    }

    /// <summary>
    /// The content of a document as DocumentInput hands its bytes over,
    /// kept as its digests need it: the SHA-256 of the bytes, or, in the
    /// format's first version, the bytes themselves, whose JSON the digest walks.
    /// Nothing is hashed (nor the hashing library loaded) until bytes come.
    /// </summary>
    internal sealed class SignedContent : ContentSink, IDisposable
    {
        private readonly int _version;
        private IncrementalHash? _hash;
        private MemoryStream? _copy;

        public SignedContent(int version) => _version = version;

        public override void Append(ReadOnlySpan<byte> bytes)
        {
            if (_version >= 2)
                (_hash ??= IncrementalHash.CreateHash(HashAlgorithmName.SHA256)).AppendData(bytes);
            else
                (_copy ??= new MemoryStream()).Write(bytes);
        }

        /// <summary>The digest of the content for a certificate (DocumentDigest).</summary>
        public Func<byte[], string> Digests()
        {
            if (_version >= 2)
            {
                byte[] hash = _hash?.GetHashAndReset() ?? SHA256.HashData(ReadOnlySpan<byte>.Empty);
                return certificate => DocumentDigest.Of(hash, _version, certificate);
            }
            ReadOnlySpan<byte> bytes = _copy == null ? ReadOnlySpan<byte>.Empty : _copy.GetBuffer().AsSpan(0, (int)_copy.Length);
            JsonNode? tree = bytes.IsEmpty ? null : JsonNode.Parse(bytes, documentOptions: new JsonDocumentOptions { MaxDepth = DocumentFile.MaxDepth });
            return certificate => FirstVersionDigest(tree, certificate);
        }

        /// <summary>
        /// The first version's digest, whose walk reads every member the reader
        /// skipped too: a member given twice there, or a text that is no valid
        /// text, is damage of the content.
        /// </summary>
        private static string FirstVersionDigest(JsonNode? tree, byte[] certificate)
        {
            try
            {
                return DocumentDigest.Of(tree, certificate);
            }
            catch (ArgumentException)
            {
                throw DocumentFile.Corrupt(DocumentInput.MemberTwice, "presentation");
            }
            catch (InvalidOperationException)
            {
                throw DocumentFile.Corrupt(DocumentInput.BadText, "presentation");
            }
        }

        public void Dispose() => _hash?.Dispose();
    }
}
