using System;
using System.IO;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// What a document tells without being opened: its protection, its load
    /// format and its document properties, which can be replaced and the
    /// document written again (WriteBindedPresentation). Data that is no
    /// stand-in document has the load format UNKNOWN and no protection; it
    /// can be neither read nor written.
    /// </summary>
    public partial class PresentationInfo
    {
        private JsonObject? _document;
        private IDocumentProperties? _updatedProperties;

        internal static PresentationInfo Of(byte[] data) => new() { _document = DocumentFile.TryParse(data) };

        private JsonNode? Protection => _document?["protection"];

        private bool IsEncrypted_Get() => ProtectionManager.IsEncrypted(Protection);

        private bool IsPasswordProtected_Get() => ProtectionManager.IsEncrypted(Protection);

        private NullableBool IsWriteProtected_Get() =>
            _document == null ? NullableBool.NOT_DEFINED
            : ProtectionManager.IsWriteProtected(Protection) ? NullableBool.TRUE : NullableBool.FALSE;

        private LoadFormat LoadFormat_Get() => DocumentFormats.LoadFormatOf(ObjectGraphReader.Text(_document?["savedAs"]));

        /// <summary>Whether the password opens the document; false when it has no password to open it.</summary>
        private bool CheckPassword_000(string? password) =>
            ProtectionManager.IsEncrypted(Protection) && ProtectionManager.Opens(Protection, password);

        private bool CheckWriteProtection_000(string? password) => ProtectionManager.ChecksWriteProtection(Protection, password);

        /// <summary>The document properties as saved, in a new object (an update is written, not read back).</summary>
        private IDocumentProperties ReadDocumentProperties_000()
        {
            JsonObject document = Document();
            if (ProtectionManager.IsEncrypted(Protection) && ProtectionManager.EncryptsDocumentProperties(Protection))
                throw new UnauthorizedAccessException("The document properties of this presentation are encrypted.");
            JsonNode? saved = document["presentation"]?["properties"]?["DocumentProperties"];
            object? restored = saved == null ? null : new ObjectGraphReader().Object(saved, "presentation.DocumentProperties");
            return restored as IDocumentProperties ?? new DocumentProperties();
        }

        private void UpdateDocumentProperties_000(IDocumentProperties? documentProperties)
        {
            ArgumentNullException.ThrowIfNull(documentProperties);
            Document();
            if (UndoLog.NotesStateOf(this))
            {
                IDocumentProperties? before = _updatedProperties;
                UndoLog.Note(this, () => _updatedProperties = before);
            }
            _updatedProperties = documentProperties;
        }

        private void WriteBindedPresentation_000(Stream? stream) => DocumentFile.Write(Bound(), stream);

        private void WriteBindedPresentation_001(string? file) => DocumentFile.Write(Bound(), file);

        private JsonObject Document() =>
            _document ?? throw new InvalidDataException("The data is not a presentation of the stand-in library.");

        /// <summary>The document with the updated document properties; its signatures no longer match it.</summary>
        private byte[] Bound()
        {
            var root = (JsonObject)Document().DeepClone();
            if (_updatedProperties is StandInObject properties && root["presentation"] is JsonObject content)
            {
                var writer = new ObjectGraphWriter(firstId: HighestId(content) + 1);
                if (content["properties"] is not JsonObject stored)
                    content["properties"] = stored = new JsonObject();
                stored["DocumentProperties"] = writer.Object(properties);
            }
            return DocumentFile.Serialize(root);
        }

        private static int HighestId(JsonNode? node) => node switch
        {
            JsonObject fields => Math.Max(ObjectGraphReader.Int(fields["id"]) ?? 0,
                                          fields.Select(f => HighestId(f.Value)).DefaultIfEmpty(0).Max()),
            JsonArray items => items.Select(HighestId).DefaultIfEmpty(0).Max(),
            _ => 0,
        };
    }
}
