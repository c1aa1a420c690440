using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using System.Text.Json;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The digest that binds a stand-in signature to the document it was
    /// saved with: SHA-256 over the certificate and the SHA-256 of what the
    /// signatures cover (SignedContent). From version WholeDocumentVersion on,
    /// that is the whole document but its list of signatures: every member
    /// (the header with its version, protection and saved-as format, the
    /// content, any other), each its name and the bytes of its value as the
    /// document holds them, in the document's order, so that a document
    /// changed anywhere else, relabelled to another version, say, is no
    /// longer the one signed. The digests of the versions before stay as those
    /// versions made them: from the second to the fourth, over the bytes of
    /// the presentation's JSON alone (the last builds of the fourth covered
    /// its version after them too: a document of VersionAfterContent signed
    /// either way verifies); in the format's first, over the certificate and
    /// a canonical walk of the content's JSON (member names, texts and number
    /// texts, not the file's spacing or escaping). It detects a changed
    /// document; it is no cryptographic signature, which the stand-in does
    /// not make.
    /// </summary>
    internal static class DocumentDigest
    {
        /// <summary>The first version of the format whose digests cover the whole document but its signatures.</summary>
        public const int WholeDocumentVersion = 5;

        /// <summary>The version some of whose builds covered the document's version after its content, as others of it did not.</summary>
        public const int VersionAfterContent = 4;

        /// <summary>
        /// The digest for `certificate` of what the signatures cover, whose
        /// SHA-256 is `coveredHash`, and, when given, of the document's
        /// `version` after it, as some builds of the fourth version made theirs.
        /// </summary>
        public static string Of(byte[] coveredHash, byte[] certificate, int? version = null)
        {
            using var hash = IncrementalHash.CreateHash(HashAlgorithmName.SHA256);
            hash.AppendData(BitConverter.GetBytes(certificate.Length));
            hash.AppendData(certificate);
            hash.AppendData(coveredHash);
            if (version is int number)
                hash.AppendData(BitConverter.GetBytes(number));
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
    /// What a document's signatures cover (DocumentDigest), kept as its
    /// digests need it, from the members' values as DocumentInput hands
    /// their bytes over, or as the writer writes them (Member before each
    /// value): from WholeDocumentVersion on, a SHA-256 of each member but
    /// the signatures, its name (after a zero byte, which no JSON holds, and
    /// its length) and its value's bytes; in the versions before, a SHA-256
    /// of the content's bytes alone, or, in the format's first version, the
    /// bytes themselves, whose JSON the digest walks. A reader learns the
    /// version from the header (Begin): what comes before is kept until then.
    /// Nothing is hashed (nor the hashing library loaded) until bytes come.
    /// </summary>
    internal sealed class SignedContent : ContentSink, IDisposable
    {
        /// <summary>The member that holds the document's content.</summary>
        public const string Content = "presentation";

        private int _version; // 0 until the header has told it
        private bool _inContent; // whether the bytes coming are the content's
        private IncrementalHash? _hash;
        private MemoryStream? _copy; // what comes before the version is known; the content of a first-version document
        private byte[]? _covered; // the SHA-256 of what is covered, once taken

        /// <summary>What the signatures of a document being read cover, whose version the header tells later (Begin).</summary>
        public SignedContent()
        {
        }

        /// <summary>What the signatures of a document of `version` being written cover.</summary>
        public SignedContent(int version) => _version = version;

        /// <summary>
        /// Notes the version the header tells: from WholeDocumentVersion on,
        /// the members before are covered; in the versions before, only the
        /// content that comes.
        /// </summary>
        public void Begin(int version)
        {
            _version = version;
            MemoryStream? before = _copy;
            _copy = null;
            if (version >= DocumentDigest.WholeDocumentVersion && before != null)
                Hash().AppendData(before.GetBuffer(), 0, (int)before.Length);
        }

        /// <summary>Notes that the bytes of the value of the member `name` come next; the list of signatures is never covered.</summary>
        public void Member(string name)
        {
            _inContent = name == Content;
            if (_version != 0 && _version < DocumentDigest.WholeDocumentVersion)
                return;
            byte[] text = Encoding.UTF8.GetBytes(name);
            Span<byte> head = stackalloc byte[5];
            head[0] = 0;
            BitConverter.TryWriteBytes(head[1..], text.Length);
            Append(head);
            Append(text);
        }

        public override void Append(ReadOnlySpan<byte> bytes)
        {
            if (_version == 0 || (_version == 1 && _inContent))
                (_copy ??= new MemoryStream()).Write(bytes);
            else if (_version >= DocumentDigest.WholeDocumentVersion || (_version >= 2 && _inContent))
                Hash().AppendData(bytes);
        }

        private IncrementalHash Hash() => _hash ??= IncrementalHash.CreateHash(HashAlgorithmName.SHA256);

        /// <summary>Whether a signature's digest for a certificate is one of what is covered, as the document's version made it (DocumentDigest).</summary>
        public Func<byte[], string?, bool> Verifies()
        {
            Func<byte[], string> digests = Digests();
            if (_version != DocumentDigest.VersionAfterContent)
                return (certificate, digest) => digest == digests(certificate);
            byte[] hash = _covered!;
            return (certificate, digest) => digest == digests(certificate) || digest == DocumentDigest.Of(hash, certificate, _version);
        }

        /// <summary>The digest of what is covered for a certificate (DocumentDigest).</summary>
        public Func<byte[], string> Digests()
        {
            if (_version >= 2)
            {
                byte[] hash = _covered ??= _hash?.GetHashAndReset() ?? SHA256.HashData(ReadOnlySpan<byte>.Empty);
                return certificate => DocumentDigest.Of(hash, certificate);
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
