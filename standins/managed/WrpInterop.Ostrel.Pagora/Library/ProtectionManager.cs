using System;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The protection settings of a presentation. The stand-in keeps them and
    /// enforces them where it reads documents (an encrypted document opens
    /// only with its password); it encrypts nothing. A document keeps the
    /// passwords as salted hashes (PasswordHash); the encryption password
    /// set in this session, or given to open the document, is kept in memory
    /// only, for EncryptionPassword. A password holding a lone surrogate is
    /// hashed as any other (DocumentText.Bytes).
    /// </summary>
    public partial class ProtectionManager : IDocumentState
    {
        /// <summary>
        /// The settings, replaced whole by each write (Write), which notes the
        /// ones it replaces, so that a failed call leaves them as they were.
        /// </summary>
        private Settings _settings = new(null, null, null, EncryptDocumentProperties: true, ReadOnlyRecommended: false,
                                         OnlyDocumentPropertiesLoaded: false);

        private sealed record Settings(string? EncryptionPassword, JsonObject? EncryptionRecord, JsonObject? WriteProtection,
                                       bool EncryptDocumentProperties, bool ReadOnlyRecommended, bool OnlyDocumentPropertiesLoaded);

        private void Write(Settings next)
        {
            if (UndoLog.NotesStateOf(this))
            {
                Settings before = _settings;
                UndoLog.Note(this, () => _settings = before);
            }
            _settings = next;
        }

        private void Encrypt_000(string? encryptionPassword)
        {
            RequirePassword(encryptionPassword, nameof(encryptionPassword));
            Write(_settings with { EncryptionPassword = encryptionPassword, EncryptionRecord = null });
        }

        private void RemoveEncryption_000() => Write(_settings with { EncryptionPassword = null, EncryptionRecord = null });

        private void SetWriteProtection_000(string? password)
        {
            RequirePassword(password, nameof(password));
            Write(_settings with { WriteProtection = PasswordHash.Make(password!) });
        }

        private void RemoveWriteProtection_000() => Write(_settings with { WriteProtection = null });

        private bool CheckWriteProtection_000(string? password) => PasswordHash.Matches(_settings.WriteProtection, password);

        private bool EncryptDocumentProperties_Get() => _settings.EncryptDocumentProperties;

        private void EncryptDocumentProperties_Set(bool value) => Write(_settings with { EncryptDocumentProperties = value });

        private bool IsEncrypted_Get() => _settings.EncryptionPassword != null || _settings.EncryptionRecord != null;

        private bool IsOnlyDocumentPropertiesLoaded_Get() => _settings.OnlyDocumentPropertiesLoaded;

        private bool IsWriteProtected_Get() => _settings.WriteProtection != null;

        private string? EncryptionPassword_Get() => _settings.EncryptionPassword;

        private bool ReadOnlyRecommended_Get() => _settings.ReadOnlyRecommended;

        private void ReadOnlyRecommended_Set(bool value) => Write(_settings with { ReadOnlyRecommended = value });

        // ----- The document's "protection" member --------------------------------
        // {"encryption": hash record, "writeProtection": hash record,
        //  "encryptDocumentProperties": bool, "readOnlyRecommended": bool};
        // the records are there only when the protection is set.

        internal JsonObject Save()
        {
            Settings settings = _settings;
            var saved = new JsonObject
            {
                ["encryptDocumentProperties"] = settings.EncryptDocumentProperties,
                ["readOnlyRecommended"] = settings.ReadOnlyRecommended,
            };
            if (settings.EncryptionPassword != null)
                saved["encryption"] = PasswordHash.Make(settings.EncryptionPassword);
            else if (settings.EncryptionRecord != null)
                saved["encryption"] = settings.EncryptionRecord.DeepClone();
            if (settings.WriteProtection != null)
                saved["writeProtection"] = settings.WriteProtection.DeepClone();
            return saved;
        }

        /// <summary>Takes the settings of a document; `password` is the one that opened it, if any.</summary>
        internal void Restore(JsonNode? saved, string? password, bool onlyDocumentPropertiesLoaded)
        {
            var record = saved?["encryption"]?.DeepClone() as JsonObject;
            Write(new Settings(record != null ? password : null, record, saved?["writeProtection"]?.DeepClone() as JsonObject,
                               EncryptsDocumentProperties(saved),
                               saved?["readOnlyRecommended"] is JsonValue recommended && recommended.TryGetValue(out bool value) && value,
                               onlyDocumentPropertiesLoaded));
        }

        /// <summary>Whether a document with this protection opens with `password` (always, when it is not encrypted).</summary>
        internal static bool Opens(JsonNode? saved, string? password) =>
            !IsEncrypted(saved) || PasswordHash.Matches(saved!["encryption"], password);

        internal static bool IsEncrypted(JsonNode? saved) => saved?["encryption"] is JsonObject;

        internal static bool IsWriteProtected(JsonNode? saved) => saved?["writeProtection"] is JsonObject;

        internal static bool ChecksWriteProtection(JsonNode? saved, string? password) =>
            PasswordHash.Matches(saved?["writeProtection"], password);

        /// <summary>Whether an encrypted document hides its document properties too (the default).</summary>
        internal static bool EncryptsDocumentProperties(JsonNode? saved) =>
            saved?["encryptDocumentProperties"] is not JsonValue flag || !flag.TryGetValue(out bool encrypts) || encrypts;

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => Save();

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path) =>
            Restore(state, password: null, onlyDocumentPropertiesLoaded: false);

        private static void RequirePassword(string? password, string parameter)
        {
            if (string.IsNullOrEmpty(password))
                throw new ArgumentException("The password must not be empty.", parameter);
        }
    }
}
