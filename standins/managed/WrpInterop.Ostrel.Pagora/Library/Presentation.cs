using System;
using System.IO;
using Ostrel.Pagora.Export;
using Ostrel.Pagora.Export.Xaml;
using Ostrel.StandIn.Documents;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The presentation document of the stand-in: created empty (without
    /// arguments or with load options only), or opened
    /// from a file or a stream holding a stand-in document (see
    /// Documents/DocumentFile.cs), and saved in every overload as such a
    /// document. Opening, saving and the document-level operations fail once
    /// the document is disposed; its properties still answer from the store.
    /// </summary>
    public partial class Presentation
    {
        private SourceFormat _sourceFormat = SourceFormat.PPTX;

        private void Ctor_002(Stream? stream) => PresentationLoader.Open(this, DocumentFile.ReadAll(stream), null);

        private void Ctor_003(Stream? stream, LoadOptions? loadOptions) =>
            PresentationLoader.Open(this, DocumentFile.ReadAll(stream), loadOptions);

        private void Ctor_004(string? file) => PresentationLoader.Open(this, DocumentFile.ReadAll(file), null);

        private void Ctor_005(string? file, LoadOptions? loadOptions) =>
            PresentationLoader.Open(this, DocumentFile.ReadAll(file), loadOptions);

        internal void ThrowIfDisposed()
        {
            if (IsDisposed)
                throw new ObjectDisposedException(objectName: null, "The presentation has been disposed.");
        }

        /// <summary>Notes the format the document was loaded from.</summary>
        internal void Opened(SourceFormat format) => _sourceFormat = format;

        private SourceFormat SourceFormat_Get() => _sourceFormat;

        /// <summary>A presentation is the presentation of itself (IPresentationComponent.Presentation).</summary>
        private Presentation Presentation_Get() => this;

        /// <summary>The custom XML parts of the document: those of its custom data, the only ones the stand-in keeps.</summary>
        private ICustomXmlPart[] AllCustomXmlParts_Get()
        {
            CustomXmlPartCollection? parts = LibraryCalls.Kept<CustomData>(this, "CustomData") is CustomData data
                ? LibraryCalls.Kept<CustomXmlPartCollection>(data, "CustomXmlParts")
                : null;
            return parts == null ? Array.Empty<ICustomXmlPart>() : parts.Parts();
        }

        // ----- Save ---------------------------------------------------------------
        // Presentation and IPresentation number the overloads of Save apart from
        // the first four differently (IPresentation moves the XAML overload to
        // the end); both reach these methods, which are found by name and
        // parameter count, so each number has a method for each form.

        private void Save_000(string? fname, SaveFormat format) => PresentationSaver.ToFile(this, fname, format, null);

        private void Save_001(Stream? stream, SaveFormat format) => PresentationSaver.ToStream(this, stream, format, null);

        private void Save_002(string? fname, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToFile(this, fname, format, options);

        private void Save_003(Stream? stream, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToStream(this, stream, format, options);

        /// <summary>Presentation's overload 4: XAML.</summary>
        private void Save_004(IXamlOptions? options) => SaveXaml();

        /// <summary>IPresentation's overload 4: chosen slides to a file.</summary>
        private void Save_004(string? fname, object? slides, SaveFormat format) =>
            PresentationSaver.ToFile(this, fname, format, null, slides, choosesSlides: true);

        /// <summary>Presentation's overload 5: chosen slides to a file.</summary>
        private void Save_005(string? fname, object? slides, SaveFormat format) =>
            PresentationSaver.ToFile(this, fname, format, null, slides, choosesSlides: true);

        /// <summary>IPresentation's overload 5: chosen slides to a file, with options.</summary>
        private void Save_005(string? fname, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToFile(this, fname, format, options, slides, choosesSlides: true);

        /// <summary>Presentation's overload 6: chosen slides to a file, with options.</summary>
        private void Save_006(string? fname, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToFile(this, fname, format, options, slides, choosesSlides: true);

        /// <summary>IPresentation's overload 6: chosen slides to a stream.</summary>
        private void Save_006(Stream? stream, object? slides, SaveFormat format) =>
            PresentationSaver.ToStream(this, stream, format, null, slides, choosesSlides: true);

        /// <summary>Presentation's overload 7: chosen slides to a stream.</summary>
        private void Save_007(Stream? stream, object? slides, SaveFormat format) =>
            PresentationSaver.ToStream(this, stream, format, null, slides, choosesSlides: true);

        /// <summary>IPresentation's overload 7: chosen slides to a stream, with options.</summary>
        private void Save_007(Stream? stream, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToStream(this, stream, format, options, slides, choosesSlides: true);

        /// <summary>Presentation's overload 8: chosen slides to a stream, with options.</summary>
        private void Save_008(Stream? stream, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToStream(this, stream, format, options, slides, choosesSlides: true);

        /// <summary>IPresentation's overload 8: XAML.</summary>
        private void Save_008(IXamlOptions? options) => SaveXaml();

        private void SaveXaml()
        {
            ThrowIfDisposed();
            throw new NotSupportedException("The stand-in library saves presentations only; it cannot export XAML.");
        }
    }
}
