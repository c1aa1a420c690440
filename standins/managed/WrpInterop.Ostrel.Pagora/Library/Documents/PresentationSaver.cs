using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Text.Json;
using Ostrel.Pagora;
using Ostrel.Pagora.Export;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Saves a presentation as a stand-in document:
    /// {"format", "version", "savedAs", "protection", "signed", "presentation",
    /// "signatures"}, where "presentation" is the object graph of the
    /// document (ObjectGraphWriter) without the protection manager, the
    /// signatures and the source format, which the document keeps in its own
    /// members. Saving chosen slides writes a deck of its own
    /// (DocumentSubset): without the other slides and the sections of none
    /// of the chosen, every reference to them and what goes with them on
    /// removal (links to them, comments on them) written as their removal
    /// leaves it (masters and layouts all stay). Passwords are kept as
    /// salted hashes only. Each signature is made anew at every save over
    /// every member written before it (SignedContent, DocumentDigest);
    /// "signed" tells a reader before the content whether it must hash it.
    /// The document is streamed as it is written, never built whole: to a
    /// file through WholeFile (so
    /// a failure leaves the target as it was), to a caller's stream through a
    /// buffer of the document's bytes, written only once complete. Saving as
    /// HTML writes the placeholder page of HtmlExport instead.
    ///
    /// A save runs in the call of a method marked as saving its receiver,
    /// which holds the deck as a save until it ends, or saves it as that
    /// call wrote it (SavesItsReceiverAttribute, UndoLog.SaveItsReceiver): no
    /// call writes the deck meanwhile, from the save's
    /// own stream, callback or slide sequence, or from another thread, while
    /// reads and other saves of it go on. Whatever the save writes itself
    /// while it writes the deck (the slide count in the document properties,
    /// an identifier an object lacks, a child a first read makes, the
    /// signings) is upkeep (UndoLog.Upkeep): its own, which neither its mark
    /// nor another save's refuses. Python code it runs (a stream's write, a
    /// callback) makes calls of its own, refused as ever.
    /// </summary>
    internal static class PresentationSaver
    {
        /// <summary>Members of a presentation's store that the document keeps elsewhere or not at all.</summary>
        public static readonly IReadOnlySet<string> OwnMembers =
            new HashSet<string>(StringComparer.Ordinal) { "ProtectionManager", "DigitalSignatures", "SourceFormat" };

        public static void ToFile(Presentation presentation, string? path, SaveFormat format, object? options, object? slides = null,
                                  bool choosesSlides = false)
        {
            Slide[]? chosen = Chosen(presentation, slides, choosesSlides);
            using UndoLog.UpkeepScope own = UndoLog.Upkeep(); // what the save writes as it writes the deck
            if (format == SaveFormat.HTML)
                DocumentFile.Write(HtmlExport.Page(presentation, options, chosen), path);
            else
                DocumentFile.Write(file => Compose(presentation, format, options, chosen, file), path);
            Report(options, 100.0);
        }

        public static void ToStream(Presentation presentation, System.IO.Stream? stream, SaveFormat format, object? options,
                                    object? slides = null, bool choosesSlides = false)
        {
            Slide[]? chosen = Chosen(presentation, slides, choosesSlides);
            using UndoLog.UpkeepScope own = UndoLog.Upkeep(); // what the save writes as it writes the deck
            if (format == SaveFormat.HTML)
            {
                DocumentFile.Write(HtmlExport.Page(presentation, options, chosen), stream);
            }
            else
            {
                using var buffer = new MemoryStream();
                Compose(presentation, format, options, chosen, buffer);
                DocumentFile.Write(new ArraySegment<byte>(buffer.GetBuffer(), 0, (int)buffer.Length), stream);
            }
            Report(options, 100.0);
        }

        /// <summary>
        /// The document of `presentation` as a save to PPTX writes it, for the
        /// AI agent's copy of its template read back from it: written into
        /// memory, it runs no Python code and so needs no save's mark, and
        /// what it writes of the deck as it writes it is upkeep, as a save's
        /// is. A deck another call has written and not returned from is
        /// refused it (UndoLog.CopyTemplate).
        /// </summary>
        public static byte[] Document(Presentation presentation)
        {
            UndoLog.CopyTemplate(presentation);
            Chosen(presentation, null, choosesSlides: false);
            using UndoLog.UpkeepScope own = UndoLog.Upkeep();
            using var buffer = new MemoryStream();
            Compose(presentation, SaveFormat.PPTX, null, null, buffer);
            return buffer.ToArray();
        }

        /// <summary>
        /// The slides chosen (null: all), each once, in the order first given:
        /// a document holds a slide given twice once, and its properties count
        /// the slides it holds. Found once the presentation is known to be one
        /// that saves: not disposed, and holding its whole document, not only
        /// the document properties a load was limited to, whose save would
        /// lose the rest. Nothing is written before.
        /// </summary>
        private static Slide[]? Chosen(Presentation presentation, object? slides, bool choosesSlides)
        {
            presentation.ThrowIfDisposed();
            if (presentation.HoldsOnlyProperties)
                throw new InvalidOperationException(
                    "The presentation was opened with its document properties only (LoadOptions.OnlyLoadDocumentProperties), " +
                    "and saving it would lose the rest of the document: open it whole to save it.");
            if (!choosesSlides)
                return null;
            var once = new HashSet<Slide>(ReferenceEqualityComparer.Instance);
            return ChosenSlides(presentation, slides).Where(once.Add).ToArray();
        }

        private static void Compose(Presentation presentation, SaveFormat format, object? options, Slide[]? chosen, Stream target)
        {
            Report(options, 0.0);
            var signatures = LibraryCalls.Kept<DigitalSignatureCollection>(presentation, "DigitalSignatures");
            using var covered = signatures == null ? null : new SignedContent(DocumentFile.Version);
            using var written = new CoveringStream(target, covered);
            using var json = new Utf8JsonWriter(written, ObjectGraphWriter.Options);
            json.WriteStartObject();
            Member(json, written, "format", () => json.WriteStringValue(DocumentFile.FormatName));
            Member(json, written, "version", () => json.WriteNumberValue(DocumentFile.Version));
            Member(json, written, "savedAs", () => json.WriteStringValue(DocumentFormats.NameOf(format)));
            if (LibraryCalls.Kept<ProtectionManager>(presentation, "ProtectionManager") is ProtectionManager protection)
                Member(json, written, "protection", () => protection.Save().WriteTo(json));
            LibraryCalls.Child<DocumentProperties>(presentation, "DocumentProperties").Saving(presentation, chosen?.Length);
            Member(json, written, "signed", () => json.WriteBooleanValue(signatures != null));
            Member(json, written, SignedContent.Content, () =>
                new ObjectGraphWriter(subset: chosen == null ? null : new DocumentSubset(presentation, chosen))
                    .Write(json, presentation, name => !OwnMembers.Contains(name)));
            if (signatures != null)
            {
                json.WritePropertyName("signatures");
                signatures.Sign(covered!.Digests()).WriteTo(json);
            }
            json.WriteEndObject();
        }

        /// <summary>Writes the member `name`, whose value `value` writes, handing the value's bytes to what the signatures cover.</summary>
        private static void Member(Utf8JsonWriter json, CoveringStream written, string name, Action value)
        {
            json.WritePropertyName(name);
            if (!written.Covers)
            {
                value();
                return;
            }
            json.Flush();
            written.Start(name);
            value();
            json.Flush();
            written.Stop();
        }

        /// <summary>
        /// Passes writes on to a stream, handing those between Start and Stop
        /// to what the signatures cover, when the document is signed (only
        /// then: a hash costs the process its cryptography library on first use).
        /// </summary>
        private sealed class CoveringStream : Stream
        {
            private readonly Stream _target;
            private readonly SignedContent? _covered;
            private bool _on;

            public CoveringStream(Stream target, SignedContent? covered)
            {
                _target = target;
                _covered = covered;
            }

            public bool Covers => _covered != null;

            public void Start(string member)
            {
                _covered!.Member(member);
                _on = true;
            }

            public void Stop() => _on = false;

            public override void Write(byte[] buffer, int offset, int count) => Write(buffer.AsSpan(offset, count));

            public override void Write(ReadOnlySpan<byte> buffer)
            {
                if (_on)
                    _covered!.Append(buffer);
                _target.Write(buffer);
            }

            public override void Flush() => _target.Flush();

            public override bool CanRead => false;
            public override bool CanSeek => false;
            public override bool CanWrite => true;
            public override long Length => throw new NotSupportedException();
            public override long Position { get => throw new NotSupportedException(); set => throw new NotSupportedException(); }
            public override int Read(byte[] buffer, int offset, int count) => throw new NotSupportedException();
            public override long Seek(long offset, SeekOrigin origin) => throw new NotSupportedException();
            public override void SetLength(long value) => throw new NotSupportedException();
        }

        /// <summary>
        /// The slides that the slides overloads (of saving and of pictures)
        /// choose, in the order given: their numbers (from 1), a managed Int32
        /// array or a Python list or sequence. A number outside 1 to the
        /// count of slides is refused.
        /// </summary>
        internal static Slide[] ChosenSlides(Presentation presentation, object? slides)
        {
            if (slides is not IEnumerable numbers)
                throw new ArgumentNullException(nameof(slides), "The slide numbers are missing.");
            var all = SlideTree.SlidesOf(presentation).Items; // the slides, each read by its number
            var chosen = new List<Slide>();
            foreach (object? number in numbers)
            {
                int value = Convert.ToInt32(number, CultureInfo.InvariantCulture);
                if (value < 1)
                    throw new ArgumentOutOfRangeException(nameof(slides), value, "Slide numbers start at 1.");
                if (value > all.Count)
                    throw new ArgumentOutOfRangeException(nameof(slides), value, $"The presentation has {all.Count} slides.");
                chosen.Add((Slide)all[value - 1]!);
            }
            return chosen.ToArray();
        }

        /// <summary>Tells the progress callback of the save options, if they have one, how far the save is.</summary>
        private static void Report(object? options, double percent)
        {
            if (LibraryCalls.Get(options, "ProgressCallback") is object callback)
                LibraryCalls.Call(callback, "Reporting", 0, percent);
        }
    }
}
