using System;
using System.IO;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;
using Ostrel.Pagora;
using Ostrel.Pagora.Warnings;
using Ostrel.StandIn.Unregistered.Warnings;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Opens stand-in documents into presentations, honouring the load
    /// options: the expected load format, the password of an encrypted
    /// document, loading the document properties only, the interruption
    /// token (checked before the document is read) and the warning callback,
    /// which is told about every part of the document that could not be
    /// restored and may stop the load.
    /// </summary>
    internal static class PresentationLoader
    {
        public static void Open(Presentation target, byte[] data, object? options)
        {
            ThrowIfInterrupted(options);
            JsonObject root = DocumentFile.Parse(data);
            string? savedAs = ObjectGraphReader.Text(root["savedAs"]);
            CheckLoadFormat(options, savedAs);

            bool onlyProperties = LibraryCalls.Get(options, "OnlyLoadDocumentProperties") is true;
            JsonNode? protection = root["protection"];
            string? password = LibraryCalls.Get(options, "Password") as string;
            bool unlocked = ProtectionManager.Opens(protection, password);
            if (!unlocked && !(onlyProperties && !ProtectionManager.EncryptsDocumentProperties(protection)))
                throw new UnauthorizedAccessException(
                    "The presentation is encrypted, and the password of the load options is missing or wrong.");

            var reader = new ObjectGraphReader();
            JsonObject? content = root["presentation"] as JsonObject;
            if (content != null)
            {
                Func<string, bool> keep = onlyProperties
                    ? name => name == "DocumentProperties"
                    : name => !PresentationSaver.OwnMembers.Contains(name);
                reader.Fill(target, content, "presentation", keep);
                References.IndexDocument(target);
            }
            LibraryCalls.Child<ProtectionManager>(target, "ProtectionManager")
                        .Restore(protection, unlocked ? password : null, onlyProperties);
            if (!onlyProperties && root["signatures"] is JsonArray signatures)
                LibraryCalls.Child<DigitalSignatureCollection>(target, "DigitalSignatures").Restore(signatures, content, reader);
            target.Opened(DocumentFormats.SourceOf(savedAs));
            Warn(options, reader);
        }

        /// <summary>The interruption token of the options stops a load before it starts.</summary>
        public static void ThrowIfInterrupted(object? options)
        {
            object? token = LibraryCalls.Get(options, "InterruptionToken");
            if (token != null && LibraryCalls.Get(token, "IsInterruptionRequested") is true)
                throw new OperationCanceledException("The operation was interrupted through its interruption token.");
        }

        private static void CheckLoadFormat(object? options, string? savedAs)
        {
            if (LibraryCalls.Get(options, "LoadFormat") is LoadFormat expected && expected != LoadFormat.AUTO &&
                expected != DocumentFormats.LoadFormatOf(savedAs))
                throw new InvalidDataException(
                    $"The presentation was saved as {savedAs}, not in the load format {expected} the load options name.");
        }

        private static void Warn(object? options, ObjectGraphReader reader)
        {
            if (reader.Skipped.Count == 0 || LibraryCalls.Get(options, "WarningCallback") is not object callback)
                return;
            foreach (string path in reader.Skipped)
            {
                var warning = new IWarningInfoImpl();
                warning.SetProperty("WarningType", WarningType.UNEXPECTED_CONTENT);
                warning.SetProperty("Description", $"The stand-in could not restore '{path}' and left it out.");
                if (LibraryCalls.Call(callback, "Warning", 0, warning) is ReturnAction.ABORT)
                    throw new OperationCanceledException("The warning callback stopped loading the presentation.");
            }
        }
    }
}
