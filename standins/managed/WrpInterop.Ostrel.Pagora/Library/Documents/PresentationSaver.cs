using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.Pagora;
using Ostrel.Pagora.Export;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Saves a presentation as a stand-in document:
    /// {"format", "version", "savedAs", "protection", "signatures",
    /// "presentation"}, where "presentation" is the object graph of the
    /// document (ObjectGraphWriter) without the protection manager, the
    /// signatures and the source format, which the document keeps in its own
    /// members. Saving chosen slides writes the document without the other
    /// slides: they, every reference to them and what goes with them on
    /// removal (links to them, comments on them) are left out, as if they
    /// had been removed (masters and layouts all stay).
    /// Passwords are kept as salted hashes only. Each signature is made anew
    /// at every save over that content. The whole document is composed before anything is
    /// written, so a failure leaves the target as it was. Saving as HTML
    /// writes the placeholder page of HtmlExport instead.
    /// </summary>
    internal static class PresentationSaver
    {
        /// <summary>Members of a presentation's store that the document keeps elsewhere or not at all.</summary>
        public static readonly IReadOnlySet<string> OwnMembers =
            new HashSet<string>(StringComparer.Ordinal) { "ProtectionManager", "DigitalSignatures", "SourceFormat" };

        public static void ToFile(Presentation presentation, string? path, SaveFormat format, object? options, object? slides = null,
                                  bool choosesSlides = false)
        {
            byte[] document = Compose(presentation, format, options, choosesSlides ? ChosenSlides(presentation, slides) : null);
            DocumentFile.Write(document, path);
            Report(options, 100.0);
        }

        public static void ToStream(Presentation presentation, System.IO.Stream? stream, SaveFormat format, object? options,
                                    object? slides = null, bool choosesSlides = false)
        {
            byte[] document = Compose(presentation, format, options, choosesSlides ? ChosenSlides(presentation, slides) : null);
            DocumentFile.Write(document, stream);
            Report(options, 100.0);
        }

        /// <summary>The document of the presentation; of only the `chosen` slides when they are given.</summary>
        private static byte[] Compose(Presentation presentation, SaveFormat format, object? options, Slide[]? chosen)
        {
            presentation.ThrowIfDisposed();
            if (format == SaveFormat.HTML)
                return HtmlExport.Page(presentation, options, chosen);
            string savedAs = DocumentFormats.NameOf(format);
            Report(options, 0.0);
            JsonObject root = DocumentFile.NewRoot();
            root["savedAs"] = savedAs;
            if (LibraryCalls.Kept<ProtectionManager>(presentation, "ProtectionManager") is ProtectionManager protection)
                root["protection"] = protection.Save();
            LibraryCalls.Child<DocumentProperties>(presentation, "DocumentProperties").Saving(presentation);
            JsonObject content = new ObjectGraphWriter(leftOut: chosen == null ? null : OtherSlides(presentation, chosen))
                .Object(presentation, name => !OwnMembers.Contains(name));
            if (LibraryCalls.Kept<DigitalSignatureCollection>(presentation, "DigitalSignatures") is DigitalSignatureCollection signatures)
                root["signatures"] = signatures.Sign(content);
            root["presentation"] = content;
            return DocumentFile.Serialize(root);
        }

        /// <summary>The slides of the presentation that are not `chosen`: a document of the chosen slides leaves them out.</summary>
        private static HashSet<object> OtherSlides(Presentation presentation, Slide[] chosen)
        {
            var others = new HashSet<object>(SlideTree.SlidesOf(presentation).Items.OfType<Slide>(), ReferenceEqualityComparer.Instance);
            others.ExceptWith(chosen);
            return others;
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
            Slide[] all = SlideTree.SlidesOf(presentation).Items.OfType<Slide>().ToArray();
            var chosen = new List<Slide>();
            foreach (object? number in numbers)
            {
                int value = Convert.ToInt32(number, CultureInfo.InvariantCulture);
                if (value < 1)
                    throw new ArgumentOutOfRangeException(nameof(slides), value, "Slide numbers start at 1.");
                if (value > all.Length)
                    throw new ArgumentOutOfRangeException(nameof(slides), value, $"The presentation has {all.Length} slides.");
                chosen.Add(all[value - 1]);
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
