using System;
using System.Globalization;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A signature of the stand-in. It keeps the certificate's bytes as given
    /// (from the bytes, or read from the file; the file's password is not
    /// used, since no certificate is opened) and signs at every save of the
    /// presentation: the sign time is the time of that save, and the document
    /// keeps a digest of the saved content (DocumentDigest) by which a loaded
    /// signature is valid when the content is unchanged. No cryptographic
    /// signature is made.
    /// </summary>
    public partial class DigitalSignature
    {
        private bool _valid;

        private void Ctor_000(byte[]? certificate)
        {
            ArgumentNullException.ThrowIfNull(certificate);
            SetProperty("Certificate", certificate);
        }

        private void Ctor_001(string? filePath, string? password) => SetProperty("Certificate", DocumentFile.ReadAll(filePath));

        private bool IsValid_Get() => _valid;

        private byte[] CertificateBytes => GetProperty<byte[]>("Certificate") ?? Array.Empty<byte>();

        /// <summary>Signs the saved content: {"certificate", "comments", "signTime", "digest"}.</summary>
        internal JsonObject Sign(Func<byte[], string> digestFor)
        {
            DateTime signTime = DateTime.UtcNow;
            SetProperty("SignTime", signTime);
            if (!_valid && UndoLog.NotesStateOf(this))
                UndoLog.Note(this, () => _valid = false); // a failed save signs nothing
            _valid = true;
            return new JsonObject
            {
                ["certificate"] = Convert.ToBase64String(CertificateBytes),
                ["comments"] = DocumentText.Node(GetProperty<string>("Comments")),
                ["signTime"] = signTime.ToString("o", CultureInfo.InvariantCulture),
                ["digest"] = digestFor(CertificateBytes),
            };
        }

        /// <summary>A signature of a loaded document, valid when its digest is one of what it covers (`verifies` a certificate's digest).</summary>
        internal static DigitalSignature? Restore(JsonNode? saved, Func<byte[], string?, bool> verifies)
        {
            if (saved is not JsonObject fields || ObjectGraphReader.Text(fields["certificate"]) is not string certificate)
                return null;
            var signature = new DigitalSignature();
            signature.SetProperty("Certificate", Convert.FromBase64String(certificate));
            signature.SetProperty("Comments", DocumentText.Read(fields["comments"]));
            if (ObjectGraphReader.Text(fields["signTime"]) is string signTime)
                signature.SetProperty("SignTime", DateTime.Parse(signTime, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind));
            signature._valid = verifies(signature.CertificateBytes, ObjectGraphReader.Text(fields["digest"]));
            return signature;
        }
    }
}
