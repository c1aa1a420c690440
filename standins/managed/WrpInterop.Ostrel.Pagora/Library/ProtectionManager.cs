using System;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The protection settings of a presentation. The stand-in keeps them and
    /// enforces them where it reads documents (an encrypted document opens
    /// only with its password); it encrypts nothing. A document keeps the
    /// passwords as salted hashes (PasswordHash); the encryption password
    /// set in this session, or given to open the document, is kept in memory
    /// only, for EncryptionPassword.
    /// </summary>
    public partial class ProtectionManager : IDocumentState
    {
        private string? _encryptionPassword;
        private JsonObject? _encryptionRecord;
        private JsonObject? _writeProtection;
        private bool _encryptDocumentProperties = true;
        private bool _readOnlyRecommended;
        private bool _onlyDocumentPropertiesLoaded;

        private void Encrypt_000(string? encryptionPassword)
        {
            RequirePassword(encryptionPassword, nameof(encryptionPassword));
            _encryptionPassword = encryptionPassword;
            _encryptionRecord = null;
        }

        private void RemoveEncryption_000()
        {
            _encryptionPassword = null;
            _encryptionRecord = null;
        }

        private void SetWriteProtection_000(string? password)
        {
            RequirePassword(password, nameof(password));
            _writeProtection = PasswordHash.Make(password!);
        }

        private void RemoveWriteProtection_000() => _writeProtection = null;

        private bool CheckWriteProtection_000(string? password) => PasswordHash.Matches(_writeProtection, password);

        private bool EncryptDocumentProperties_Get() => _encryptDocumentProperties;

        private void EncryptDocumentProperties_Set(bool value) => _encryptDocumentProperties = value;

        private bool IsEncrypted_Get() => _encryptionPassword != null || _encryptionRecord != null;

        private bool IsOnlyDocumentPropertiesLoaded_Get() => _onlyDocumentPropertiesLoaded;

        private bool IsWriteProtected_Get() => _writeProtection != null;

        private string? EncryptionPassword_Get() => _encryptionPassword;

        private bool ReadOnlyRecommended_Get() => _readOnlyRecommended;

        private void ReadOnlyRecommended_Set(bool value) => _readOnlyRecommended = value;

        // ----- The document's "protection" member --------------------------------
        // {"encryption": hash record, "writeProtection": hash record,
        //  "encryptDocumentProperties": bool, "readOnlyRecommended": bool};
        // the records are there only when the protection is set.

        internal JsonObject Save()
        {
            var saved = new JsonObject
            {
                ["encryptDocumentProperties"] = _encryptDocumentProperties,
                ["readOnlyRecommended"] = _readOnlyRecommended,
            };
            if (_encryptionPassword != null)
                saved["encryption"] = PasswordHash.Make(_encryptionPassword);
            else if (_encryptionRecord != null)
                saved["encryption"] = _encryptionRecord.DeepClone();
            if (_writeProtection != null)
                saved["writeProtection"] = _writeProtection.DeepClone();
            return saved;
        }

        /// <summary>Takes the settings of a document; `password` is the one that opened it, if any.</summary>
        internal void Restore(JsonNode? saved, string? password, bool onlyDocumentPropertiesLoaded)
        {
            _encryptionRecord = saved?["encryption"]?.DeepClone() as JsonObject;
            _encryptionPassword = _encryptionRecord != null ? password : null;
            _writeProtection = saved?["writeProtection"]?.DeepClone() as JsonObject;
            _encryptDocumentProperties = EncryptsDocumentProperties(saved);
            _readOnlyRecommended = saved?["readOnlyRecommended"] is JsonValue recommended &&
                                   recommended.TryGetValue(out bool value) && value;
            _onlyDocumentPropertiesLoaded = onlyDocumentPropertiesLoaded;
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
