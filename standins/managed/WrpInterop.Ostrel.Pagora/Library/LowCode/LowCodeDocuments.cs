using System;
using System.IO;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.Pagora.Export;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Opening and saving for the one-call operations: presentations are
    /// read from local stand-in documents only (a URI is refused, never
    /// fetched) and saved as stand-in documents in the format chosen by save
    /// options or by a file extension; an export format (PDF, images, HTML,
    /// ...) is refused with the stand-in's refusal, since it has no renderer.
    /// </summary>
    internal static class LowCodeDocuments
    {
        public static Presentation Open(string? path) =>
            PresentationFactory.Open(DocumentFile.ReadAll(SafeContent.LocalPath(path)), null);

        public static Presentation Required(Presentation? presentation)
        {
            ArgumentNullException.ThrowIfNull(presentation);
            presentation.ThrowIfDisposed();
            return presentation;
        }

        /// <summary>The format a save options object stands for (PPTX for none): PptxOptions saves PPTX, PdfOptions exports PDF, ...</summary>
        public static SaveFormat FormatOf(object? options)
        {
            if (options == null)
                return SaveFormat.PPTX;
            string name = options.GetType().Name;
            string stem = name == nameof(MarkdownSaveOptions) ? nameof(SaveFormat.MD) : name.Replace("Options", "", StringComparison.Ordinal);
            if (stem.Length > 0 && stem.All(char.IsLetterOrDigit) && !char.IsDigit(stem[0]) &&
                Enum.TryParse(stem, ignoreCase: true, out SaveFormat format) && Enum.IsDefined(format))
                return format;
            throw new NotSupportedException($"The stand-in library saves presentations only; it cannot export with {name}.");
        }

        /// <summary>The format an output file's extension names (".pptx", ".pdf", ...).</summary>
        public static SaveFormat FormatOfExtension(string? path)
        {
            ArgumentNullException.ThrowIfNull(path);
            string extension = Path.GetExtension(path).TrimStart('.');
            if (extension.Length > 0 && char.IsLetter(extension[0]) && extension.All(char.IsLetterOrDigit) &&
                Enum.TryParse(extension, ignoreCase: true, out SaveFormat format) && Enum.IsDefined(format))
                return format;
            throw new ArgumentException($"The output file's extension '{Path.GetExtension(path)}' names no format.", nameof(path));
        }

        /// <summary>The refusal of an export: the stand-in has no renderer.</summary>
        public static NotSupportedException RefuseExport(string what) =>
            new($"The stand-in library saves presentations only; it cannot export {what}.");

        public static void Save(Presentation presentation, string? path, SaveFormat format, object? options) =>
            PresentationSaver.ToFile(presentation, path, format, options);

        public static void Save(Presentation presentation, Stream? stream, SaveFormat format, object? options) =>
            PresentationSaver.ToStream(presentation, stream, format, options);
    }
}
