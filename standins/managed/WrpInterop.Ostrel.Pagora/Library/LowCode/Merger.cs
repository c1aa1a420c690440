using System;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.LowCode
{
    /// <summary>
    /// Merges stand-in documents: the first presentation with copies of the
    /// slides of the others appended in order (each copy on the first
    /// presentation's layout of its kind, or a copy of its own layout),
    /// saved to the output file or stream as a stand-in document in the
    /// format of the save options (PPTX without); export formats are
    /// refused before anything is written.
    /// </summary>
    public static partial class Merger
    {
        private static void Process_000(string?[]? inputFileNames, string? outputFileName) =>
            Process_001(inputFileNames, outputFileName, null);

        private static void Process_001(string?[]? inputFileNames, string? outputFileName, ISaveOptions? options)
        {
            ArgumentNullException.ThrowIfNull(outputFileName);
            SaveFormat format = LowCodeDocuments.FormatOf(options);
            LowCodeDocuments.Save(Merged(inputFileNames), outputFileName, format, options);
        }

        private static void Process_002(string?[]? inputFileNames, Stream? outputStream) => Process_003(inputFileNames, outputStream, null);

        private static void Process_003(string?[]? inputFileNames, Stream? outputStream, ISaveOptions? options)
        {
            ArgumentNullException.ThrowIfNull(outputStream);
            SaveFormat format = LowCodeDocuments.FormatOf(options);
            LowCodeDocuments.Save(Merged(inputFileNames), outputStream, format, options);
        }

        private static Presentation Merged(string?[]? inputFileNames)
        {
            ArgumentNullException.ThrowIfNull(inputFileNames);
            if (inputFileNames.Length == 0)
                throw new ArgumentException("There is no presentation to merge.", nameof(inputFileNames));
            Presentation[] decks = inputFileNames.Select(LowCodeDocuments.Open).ToArray();
            Presentation merged = decks[0];
            SlideCollection slides = SlideTree.SlidesOf(merged);
            foreach (Presentation deck in decks.Skip(1))
            {
                foreach (Slide slide in SlideTree.SlidesOf(deck).Items.OfType<Slide>())
                    slides.Items.Add(SlideClones.Keeping(slides, slide));
            }
            return merged;
        }
    }
}
