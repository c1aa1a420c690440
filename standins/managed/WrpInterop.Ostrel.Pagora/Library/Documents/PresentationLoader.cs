using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Text.Json;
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
        /// <summary>Opens the document `input` reads into `target`; `input` is disposed once read.</summary>
        public static void Open(Presentation target, DocumentInput input, object? options)
        {
            using (input)
            {
                ThrowIfInterrupted(options);
                try
                {
                    Read(target, input, options);
                }
                catch (JsonException)
                {
                    throw DocumentFile.NotADocument();
                }
            }
        }

        /// <summary>
        /// Streams the document: its header members and protection come before
        /// "presentation", which is read only once they are checked; the
        /// signatures are checked against what they cover (SignedContent: from
        /// version 5 on every member but the signatures, before it the content),
        /// hashed from the bytes as they were parsed, unless the header said
        /// that the document is not signed ("signed": false; a document saved
        /// before the header said so is hashed in any case): signatures after
        /// such a header are damage. Nothing but white space may follow the
        /// document. Once the header has named the format, the document is one
        /// of this format: JSON that breaks is damage, and so is a header member
        /// given twice or after the content, the signatures given twice
        /// included (content met before the header has named the format and
        /// its version is skipped, to tell which it is).
        /// </summary>
        private static void Read(Presentation target, DocumentInput input, object? options)
        {
            Utf8JsonReader json = input.Start(ObjectGraphReader.Options);
            if (!input.Read(ref json) || json.TokenType != JsonTokenType.StartObject)
                throw DocumentFile.NotADocument();
            var header = new Header(options);
            var reader = new ObjectGraphReader();
            SignedContent? content = header.OnlyProperties ? null : new SignedContent(); // until the header says otherwise
            bool passed = false; // whether the reader is past the content
            bool read = false; // whether the content was read
            try
            {
                JsonNode? signatures = null;
                while (input.Read(ref json) && json.TokenType == JsonTokenType.PropertyName)
                {
                    string member = DocumentInput.Text(ref json, null);
                    if (content != null && member != "signatures")
                    {
                        content.Member(member);
                        input.Mark(ref json, content);
                    }
                    switch (member)
                    {
                        case "format" or "savedAs" or "version" or "protection" or "signed" when !passed:
                            header.Take(member, input.Node(ref json, member));
                            break;
                        case "presentation" when !passed && !header.Complete:
                            input.Skip(ref json);
                            passed = true;
                            break;
                        case "presentation" when !passed:
                            header.Check();
                            input.Read(ref json);
                            if (json.TokenType != JsonTokenType.StartObject)
                                throw DocumentFile.Corrupt("the content is no object", member);
                            passed = read = true;
                            if (content != null && header.Signed == false)
                            {
                                input.Drop();
                                content = null;
                            }
                            content?.Begin(header.Version);
                            reader.Version = header.Version;
                            using (Identifiers.Withheld(target)) // given below, in document order
                            {
                                reader.Fill(target, ref json, input, member, header.Keep);
                                if (header.Version == 1 && !header.OnlyProperties)
                                    GiveNotesBodies(target);
                                SectionSlides.DropOwnStarts(target);
                            }
                            if (!header.OnlyProperties)
                                SlideTree.CheckRead(target, member, reader.Refuses(Damage.WithoutSlidesOrMasters));
                            DocumentIdentifiers.GiveRead(target, header.Version, member, reader.LeftOut, reader.Rehomed);
                            reader.DropRepeats();
                            References.IndexDocument(target);
                            break;
                        case "signatures" when signatures != null:
                            throw DocumentFile.Corrupt($"its '{member}' member is given twice", member);
                        case "signatures":
                            signatures = input.Node(ref json, member);
                            if (signatures is not JsonArray)
                                throw DocumentFile.Corrupt("the signatures are no list", member);
                            break;
                        case "format" when !header.NamesFormat: // after the content: data that names the format only now
                            header.Take(member, input.Node(ref json, member));
                            if (header.NamesFormat)
                                throw Misplaced(member, header);
                            break;
                        case "format" or "savedAs" or "version" or "protection" or "signed" or "presentation" when header.NamesFormat:
                            throw Misplaced(member, header);
                        default:
                            input.Skip(ref json);
                            break;
                    }
                    if (content != null && member != "signatures")
                        input.Unmark(ref json);
                }
                input.End(ref json);
                if (!read)
                {
                    header.Check();
                    throw DocumentFile.Corrupt("its 'presentation' member is missing");
                }
                if (signatures != null && header.Signed == false)
                    throw DocumentFile.Corrupt("the document said it was not signed", "signatures");
                if (header.Protection != null || header.OnlyProperties) // else none, as the deck that saved it had
                    LibraryCalls.Child<ProtectionManager>(target, "ProtectionManager")
                                .Restore(header.Protection, header.Unlocked ? header.Password : null, header.OnlyProperties);
                if (content != null && signatures is JsonArray list)
                    LibraryCalls.Child<DigitalSignatureCollection>(target, "DigitalSignatures")
                                .Restore(list, content.Verifies());
            }
            catch (JsonException error) when (header.NamesFormat)
            {
                throw input.Malformed(error);
            }
            finally
            {
                content?.Dispose();
            }
            target.Opened(DocumentFormats.SourceOf(header.SavedAs), header.OnlyProperties);
            Warn(options, reader);
        }

        /// <summary>
        /// The error of a header member after the content: that the version is
        /// missing, when the header before it had none (in every version: every
        /// writer wrote the version before the content).
        /// </summary>
        private static InvalidDataException Misplaced(string member, Header header) =>
            member != "version" && !header.Complete
                ? DocumentFile.Corrupt("its 'version' member is missing")
                : DocumentFile.Corrupt($"its '{member}' member is misplaced or given twice");

        /// <summary>
        /// Notes slides of the first version's documents may have no
        /// placeholders, their text frame kept by themselves: each gets the
        /// notes body of a new notes slide, which holds its text frame. A
        /// document of the document properties alone holds no slide list, and
        /// is given none (SlideTree.CheckRead).
        /// </summary>
        private static void GiveNotesBodies(Presentation target)
        {
            if (!target.PropertyStore.TryGetValue("Slides", out object? slides) || slides is not SlideCollection list)
                return;
            foreach (Slide slide in list.Items.OfType<Slide>())
            {
                if (SlideTree.NotesOf(slide) is NotesSlide notes)
                    Placeholders.GiveNotesBody(notes);
            }
        }

        /// <summary>The members before the content, and what the load options make of them.</summary>
        private sealed class Header
        {
            private readonly object? _options;
            private readonly HashSet<string> _taken = new(StringComparer.Ordinal);
            private string? _format;
            private JsonNode? _version;
            private string? _twice; // the first member given twice

            public Header(object? options)
            {
                _options = options;
                OnlyProperties = LibraryCalls.Get(options, "OnlyLoadDocumentProperties") is true;
                Password = LibraryCalls.Get(options, "Password") as string;
                Keep = OnlyProperties ? name => name == "DocumentProperties" : name => !PresentationSaver.OwnMembers.Contains(name);
            }

            public string? SavedAs { get; private set; }
            /// <summary>Whether signatures follow the content; null when the document does not say (one saved before it said so).</summary>
            public bool? Signed { get; private set; }
            public JsonNode? Protection { get; private set; }
            public string? Password { get; }
            public bool OnlyProperties { get; }
            public bool Unlocked { get; private set; }
            public int Version { get; private set; }
            public Func<string, bool> Keep { get; }

            /// <summary>Whether the document has named this format: from then on it is read as one, and what is wrong is damage.</summary>
            public bool NamesFormat => _format == DocumentFile.FormatName;

            /// <summary>Whether the header has said all that the content needs: that it is of this format, and its version.</summary>
            public bool Complete => NamesFormat && _taken.Contains("version");

            /// <summary>Takes a header member; one given twice is refused when the header is checked.</summary>
            public void Take(string member, JsonNode? value)
            {
                if (!_taken.Add(member))
                    _twice ??= member;
                switch (member)
                {
                    case "format":
                        _format = ObjectGraphReader.Text(value);
                        break;
                    case "version":
                        _version = value;
                        break;
                    case "savedAs":
                        SavedAs = ObjectGraphReader.Text(value);
                        break;
                    case "signed":
                        Signed = value is JsonValue flag && flag.TryGetValue(out bool signed)
                            ? signed
                            : throw DocumentFile.Corrupt("the value is no true or false", member);
                        break;
                    default:
                        Protection = value;
                        break;
                }
            }

            /// <summary>Refuses what is no document of this format, a load format other than the one saved, and a wrong password.</summary>
            public void Check()
            {
                if (!NamesFormat)
                    throw DocumentFile.NotADocument();
                if (_twice != null)
                    throw DocumentFile.Corrupt($"its '{_twice}' member is given twice", _twice);
                if (!_taken.Contains("version"))
                    throw DocumentFile.Corrupt("its 'version' member is missing");
                Version = DocumentFile.CheckVersion(ObjectGraphReader.Int(_version) ?? throw DocumentFile.Corrupt("the version is no whole number", "version"));
                CheckLoadFormat(_options, SavedAs);
                Unlocked = ProtectionManager.Opens(Protection, Password);
                if (!Unlocked && !(OnlyProperties && !ProtectionManager.EncryptsDocumentProperties(Protection)))
                    throw new UnauthorizedAccessException(
                        "The presentation is encrypted, and the password of the load options is missing or wrong.");
            }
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
