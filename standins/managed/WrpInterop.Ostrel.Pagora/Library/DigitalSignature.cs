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
    ///
    /// Each save signs anew (Sign), and a failed save's undo takes back its
    /// own signing, whichever signing came after it: two saves of one deck
    /// may be under way at once (one from the other's stream, or on two
    /// threads), and a save that returned keeps its signing however the
    /// other ends. So the signings of the saves under way are kept in order
    /// (Signing), and the signature reads the latest.
    /// </summary>
    public partial class DigitalSignature
    {
        /// <summary>The latest signing; null before any, for a signature made here.</summary>
        private Signing? _signed;

        /// <summary>
        /// A signing: its time and whether it is valid, and the signing it
        /// followed, which it reads again when its save is undone. Saves
        /// under way at once are few, so a chain is cut after `Kept` signings.
        /// </summary>
        private sealed class Signing(DateTime time, bool valid, Signing? before)
        {
            public const int Kept = 16;

            public DateTime Time { get; } = time;

            public bool Valid { get; } = valid;

            public Signing? Before { get; set; } = before;
        }

        private void Ctor_000(byte[]? certificate)
        {
            ArgumentNullException.ThrowIfNull(certificate);
            SetProperty("Certificate", certificate);
        }

        private void Ctor_001(string? filePath, string? password) => SetProperty("Certificate", DocumentFile.ReadAll(filePath));

        private bool IsValid_Get() => _signed?.Valid ?? false;

        private DateTime SignTime_Get() => _signed?.Time ?? default;

        private byte[] CertificateBytes => GetProperty<byte[]>("Certificate") ?? Array.Empty<byte>();

        /// <summary>Signs the saved content: {"certificate", "comments", "signTime", "digest"}.</summary>
        internal JsonObject Sign(Func<byte[], string> digestFor)
        {
            var signing = new Signing(DateTime.UtcNow, valid: true, _signed);
            _signed = signing;
            Signing? last = signing;
            for (int k = 1; k < Signing.Kept && last != null; k++)
                last = last.Before;
            if (last != null)
                last.Before = null;
            if (UndoLog.NotesStateOf(this))
                UndoLog.Note(this, () => Unsign(signing)); // a failed save signs nothing
            return new JsonObject
            {
                ["certificate"] = Convert.ToBase64String(CertificateBytes),
                ["comments"] = DocumentText.Node(GetProperty<string>("Comments")),
                ["signTime"] = signing.Time.ToString("o", CultureInfo.InvariantCulture),
                ["digest"] = digestFor(CertificateBytes),
            };
        }

        /// <summary>Takes `signing` out of the signings, wherever it stands: its save failed.</summary>
        private void Unsign(Signing signing)
        {
            if (ReferenceEquals(_signed, signing))
            {
                _signed = signing.Before;
                return;
            }
            for (Signing? later = _signed; later != null; later = later.Before)
            {
                if (ReferenceEquals(later.Before, signing))
                {
                    later.Before = signing.Before;
                    return;
                }
            }
        }

        /// <summary>A copy signs as this one reads now.</summary>
        protected internal override void CopyStateTo(StandInObject copy)
        {
            if (_signed != null)
                ((DigitalSignature)copy)._signed = new Signing(_signed.Time, _signed.Valid, null);
        }

        /// <summary>A signature of a loaded document, valid when its digest is one of what it covers (`verifies` a certificate's digest).</summary>
        internal static DigitalSignature? Restore(JsonNode? saved, Func<byte[], string?, bool> verifies)
        {
            if (saved is not JsonObject fields || ObjectGraphReader.Text(fields["certificate"]) is not string certificate)
                return null;
            var signature = new DigitalSignature();
            signature.SetProperty("Certificate", Convert.FromBase64String(certificate));
            signature.SetProperty("Comments", DocumentText.Read(fields["comments"]));
            DateTime time = ObjectGraphReader.Text(fields["signTime"]) is string signTime
                ? DateTime.Parse(signTime, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind)
                : default;
            signature._signed = new Signing(time, verifies(signature.CertificateBytes, ObjectGraphReader.Text(fields["digest"])), null);
            return signature;
        }
    }
}
