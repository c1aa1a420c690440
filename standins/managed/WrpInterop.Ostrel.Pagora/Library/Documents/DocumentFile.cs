using System;
using System.IO;
using System.Text.Encodings.Web;
using System.Text.Json;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The file of a stand-in presentation: one UTF-8 JSON object whose
    /// "format" member names this format and whose "version" is at most the
    /// version this code writes, all of which it reads: version 1 wrote
    /// every object's owner and full type name and floats as text, indented;
    /// version 2 wrote every child an object holds; version 3 leaves out the
    /// children a reader makes again by itself (RebuiltChildren), which a
    /// reader of version 2 would not make where it reaches them without
    /// making them; version 4 holds every object's identifiers, or implies
    /// them (DocumentIdentifiers), where earlier versions kept only those
    /// read before the save; version 5 is the first held to every rule of
    /// this reader but those of owners (FirstStrictVersion), and the first
    /// whose signatures cover the whole document but themselves
    /// (DocumentDigest); version 6 names only owners it writes, each of a
    /// kind that may own what it owns (FirstOwnedVersion). The
    /// stand-in reads and writes only this format, whatever format a caller
    /// names; it never pretends to read or write real presentation files.
    /// </summary>
    internal static class DocumentFile
    {
        public const string FormatName = "ostrel.pagora stand-in presentation";
        public const int Version = 6;

        /// <summary>
        /// The first version held to every rule of this reader but those of
        /// owners (FirstOwnedVersion): damage that a writer of an earlier
        /// version could leave in its own documents (ids out of range or held
        /// twice, say) is refused only in documents of this version on, and
        /// mended, or read as it was, in older ones, so that every document an
        /// earlier build wrote keeps opening.
        /// </summary>
        public const int FirstStrictVersion = 5;

        /// <summary>
        /// The first version whose writer names as an owner only an object it
        /// writes (one outside the document, an object on its own that owns a
        /// link the deck refers to, goes unnamed: the link belongs where it is
        /// written): from it on, an owner that names no object, or an object
        /// whose owner may not own it (OwnerKinds), is damage; in older ones
        /// the object keeps the owner it was read in, or takes the one its
        /// kind gives.
        /// </summary>
        public const int FirstOwnedVersion = 6;

        /// <summary>
        /// How deep the JSON of a document may nest: the object graph nests a
        /// bounded number of objects (ObjectGraphWriter.InlineDepth), each a few
        /// levels deep, and Object values given as nested lists add two levels a list.
        /// </summary>
        public const int MaxDepth = 256;

        private static readonly JsonSerializerOptions s_written = new()
        {
            Encoder = JavaScriptEncoder.UnsafeRelaxedJsonEscaping,
            MaxDepth = MaxDepth,
        };

        private static readonly JsonDocumentOptions s_read = new() { MaxDepth = MaxDepth };

        /// <summary>A new document root with the format's header members.</summary>
        public static JsonObject NewRoot() => new() { ["format"] = FormatName, ["version"] = Version };

        public static InvalidDataException NotADocument() =>
            new("The data is not a presentation of the stand-in library, which reads only the JSON documents it saves itself.");

        /// <summary>The error of a document of this format that is damaged: `what` is wrong (at `where`, a path in the document).</summary>
        public static InvalidDataException Corrupt(string what, string? where = null) =>
            new(where == null ? $"The presentation is corrupt: {what}." : $"The presentation is corrupt at '{where}': {what}.");

        /// <summary>`version` when it is a version of the format this code reads; InvalidDataException otherwise.</summary>
        public static int CheckVersion(int version)
        {
            if (version < 1 || version > Version)
                throw new InvalidDataException(
                    $"The presentation was saved in version {version} of the stand-in document format; " +
                    $"this stand-in reads versions 1 to {Version}.");
            return version;
        }

        /// <summary>The document in `data`, or null when the data is no document of this format.</summary>
        public static JsonObject? TryParse(byte[] data)
        {
            try
            {
                return JsonNode.Parse(data, documentOptions: s_read) is JsonObject root && ObjectGraphReader.Text(root["format"]) == FormatName ? root : null;
            }
            catch (JsonException)
            {
                return null;
            }
        }

        /// <summary>
        /// The document's UTF-8 JSON; InvalidOperationException when it holds
        /// text that JSON cannot keep (DocumentText), which is never changed.
        /// </summary>
        public static byte[] Serialize(JsonObject root)
        {
            DocumentText.RefuseUnkeptText(root, "document");
            return JsonSerializer.SerializeToUtf8Bytes(root, s_written);
        }

        /// <summary>Everything from the stream's position to its end; a closed stream is refused.</summary>
        public static byte[] ReadAll(Stream? stream)
        {
            ArgumentNullException.ThrowIfNull(stream);
            using var copy = new MemoryStream();
            stream.CopyTo(copy);
            return copy.ToArray();
        }

        /// <summary>The whole file at `path`, which must name exactly one file (FilePaths).</summary>
        public static byte[] ReadAll(string? path) => File.ReadAllBytes(FilePaths.Exact(path));

        /// <summary>
        /// A document read from the stream's position to its end, through a
        /// buffer (DocumentInput). A stream that cannot be read (a closed one)
        /// is refused as ReadAll refuses it: copying it throws before reading.
        /// </summary>
        public static DocumentInput Input(Stream? stream)
        {
            ArgumentNullException.ThrowIfNull(stream);
            if (!stream.CanRead)
                stream.CopyTo(Stream.Null);
            return new DocumentInput(stream, owned: false);
        }

        /// <summary>The document in the file at `path`, which must name exactly one file (FilePaths), read through a buffer (DocumentInput).</summary>
        public static DocumentInput Input(string? path) =>
            new(new FileStream(FilePaths.Exact(path), FileMode.Open, FileAccess.Read, FileShare.Read, bufferSize: 0), owned: true);

        /// <summary>
        /// Writes the whole document at the stream's position; the stream stays
        /// open. A stream that cannot be written is refused before anything is
        /// written, a closed one as reading refuses it.
        /// </summary>
        public static void Write(ArraySegment<byte> document, Stream? stream)
        {
            ArgumentNullException.ThrowIfNull(stream);
            if (!stream.CanWrite)
            {
                if (!stream.CanRead)
                    throw new ObjectDisposedException(null, "Cannot access a closed Stream.");
                throw new NotSupportedException("Stream does not support writing.");
            }
            stream.Write(document.Array!, document.Offset, document.Count);
            stream.Flush();
        }

        /// <summary>Writes the whole document to a file, replacing one that exists only once it is complete (WholeFile).</summary>
        public static void Write(byte[] document, string? path) => WholeFile.Write(path, document);

        /// <summary>Writes a document, as `write` streams it, to a file, replacing one that exists only once it is complete (WholeFile).</summary>
        public static void Write(Action<Stream> write, string? path) => WholeFile.Write(path, write);
    }
}
