using System;
using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Makes presentations as the Presentation constructors do (a new one
    /// with its master, layouts and first slide), reads the
    /// presentation information of a document without opening it, and the
    /// text of a document slide by slide (PresentationText). Instance is one
    /// factory for the process.
    /// </summary>
    public partial class PresentationFactory
    {
        private static readonly PresentationFactory s_instance = new();

        private static PresentationFactory Instance_Get() => s_instance;

        private IPresentation CreatePresentation_000() => Presentation.New();

        private IPresentation CreatePresentation_001(ILoadOptions? options) => Presentation.New();

        private IPresentationInfo GetPresentationInfo_000(string? file) => PresentationInfo.Of(DocumentFile.ReadAll(file));

        private IPresentationInfo GetPresentationInfo_001(Stream? stream) => PresentationInfo.Of(DocumentFile.ReadAll(stream));

        private IPresentationText GetPresentationText_000(string? file, TextExtractionArrangingMode mode) =>
            PresentationText.Of(Open(DocumentFile.Input(file), null), mode);

        private IPresentationText GetPresentationText_001(Stream? stream, TextExtractionArrangingMode mode) =>
            PresentationText.Of(Open(DocumentFile.Input(stream), null), mode);

        private IPresentationText GetPresentationText_002(Stream? stream, TextExtractionArrangingMode mode, ILoadOptions? options) =>
            PresentationText.Of(Open(DocumentFile.Input(stream), options), mode);

        private IPresentation ReadPresentation_000(byte[]? data) => Open(data, null);

        private IPresentation ReadPresentation_001(byte[]? data, ILoadOptions? options) => Open(data, options);

        private IPresentation ReadPresentation_002(Stream? stream) => Open(DocumentFile.Input(stream), null);

        private IPresentation ReadPresentation_003(Stream? stream, ILoadOptions? options) => Open(DocumentFile.Input(stream), options);

        private IPresentation ReadPresentation_004(string? file) => Open(DocumentFile.Input(file), null);

        private IPresentation ReadPresentation_005(string? file, ILoadOptions? options) => Open(DocumentFile.Input(file), options);

        /// <summary>A presentation opened from the bytes of a stand-in document.</summary>
        internal static Presentation Open(byte[]? data, ILoadOptions? options)
        {
            ArgumentNullException.ThrowIfNull(data);
            return Open(new DocumentInput(data), options);
        }

        /// <summary>A presentation opened from a stand-in document as `input` reads it (disposed once read).</summary>
        private static Presentation Open(DocumentInput input, ILoadOptions? options)
        {
            var presentation = new Presentation();
            PresentationLoader.Open(presentation, input, options);
            return presentation;
        }
    }
}
