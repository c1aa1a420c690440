using System;
using System.Drawing;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.Pagora.Export.Xaml;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The presentation document of the stand-in: created new (without
    /// arguments or with load options only) with a master, its layouts and
    /// one slide (Documents/NewDocument.cs), or opened from a file or a
    /// stream holding a stand-in document (see Documents/DocumentFile.cs),
    /// and saved in every overload as such a document. Once disposed, it
    /// refuses every member. A presentation is its own `presentation` (the
    /// back-reference of IPresentationComponent).
    /// </summary>
    public partial class Presentation
    {
        private SourceFormat _sourceFormat = SourceFormat.PPTX;

        /// <summary>A new presentation, as Presentation() makes it.</summary>
        internal static Presentation New()
        {
            var presentation = new Presentation();
            NewDocument.Fill(presentation);
            return presentation;
        }

        private void Ctor_000() => NewDocument.Fill(this);

        private void Ctor_001(LoadOptions? loadOptions) => NewDocument.Fill(this);

        private void Ctor_002(Stream? stream) => PresentationLoader.Open(this, DocumentFile.Input(stream), null);

        private void Ctor_003(Stream? stream, LoadOptions? loadOptions) =>
            PresentationLoader.Open(this, DocumentFile.Input(stream), loadOptions);

        private void Ctor_004(string? file) => PresentationLoader.Open(this, DocumentFile.Input(file), null);

        private void Ctor_005(string? file, LoadOptions? loadOptions) =>
            PresentationLoader.Open(this, DocumentFile.Input(file), loadOptions);

        /// <summary>Once disposed, a presentation refuses every member, as the library's does.</summary>
        protected internal override string? DisposedRefusal => "The presentation has been disposed.";

        /// <summary>Its parts then refuse naming themselves: "The slide's presentation has been closed."</summary>
        protected internal override string PartRefusal(StandInObject part) => $"The {SameDeck.Noun(part)}'s presentation has been closed.";

        /// <summary>What it and its slides of every kind hold directly as their own (its document properties, a master's theme, a slide's background or transition) goes with it.</summary>
        protected internal override bool KeepsItsOwnSettings(StandInObject holder) => ReferenceEquals(holder, this) || holder is IBaseSlide;

        /// <summary>
        /// A shape's text (its text frame, with its paragraphs and their
        /// portions) is its content, and so are the tags of the deck, a slide
        /// or a shape (the named texts their custom data keeps): they go with
        /// it.
        /// </summary>
        protected internal override bool HoldsAsContent(StandInObject setting) => setting is ITextFrame or ITagCollection;

        protected internal override bool IsDocument => true;

        private IdentifierCounters? _counters;

        internal override IdentifierCounters Counters => _counters ??= new IdentifierCounters();

        /// <summary>
        /// Notes the format the document was loaded from, and whether only its
        /// document properties were (LoadOptions.OnlyLoadDocumentProperties):
        /// only the call that makes the presentation does, so a failed call has
        /// nothing of it to put back (UndoLog notes nothing of an object made
        /// during the call).
        /// </summary>
        internal void Opened(SourceFormat format, bool onlyProperties)
        {
            _sourceFormat = format;
            HoldsOnlyProperties = onlyProperties;
        }

        /// <summary>Whether the presentation holds only the document properties of the document it was opened from: a save would lose the rest.</summary>
        internal bool HoldsOnlyProperties { get; private set; }

        private SourceFormat SourceFormat_Get() => _sourceFormat;

        /// <summary>The custom XML parts of the document: those of its custom data, the only ones the stand-in keeps.</summary>
        private ICustomXmlPart[] AllCustomXmlParts_Get()
        {
            CustomXmlPartCollection? parts = LibraryCalls.Kept<CustomData>(this, "CustomData") is CustomData data
                ? LibraryCalls.Kept<CustomXmlPartCollection>(data, "CustomXmlParts")
                : null;
            return parts == null ? Array.Empty<ICustomXmlPart>() : parts.Parts();
        }

        // ----- Save ---------------------------------------------------------------
        // IPresentation numbers the overloads of Save after the fourth one less
        // than Presentation does: it moves the XAML overload to the end. Its
        // numbers are the IPresentation_Save_NNN methods. Each that saves the
        // deck is marked so: one that reads its slide numbers from Python
        // holds the deck as a save from the call's start (StandInEntry.Begin).

        [SavesItsReceiver]
        private void Save_000(string? fname, SaveFormat format) => PresentationSaver.ToFile(this, fname, format, null);

        [SavesItsReceiver]
        private void Save_001(Stream? stream, SaveFormat format) => PresentationSaver.ToStream(this, stream, format, null);

        [SavesItsReceiver]
        private void Save_002(string? fname, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToFile(this, fname, format, options);

        [SavesItsReceiver]
        private void Save_003(Stream? stream, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToStream(this, stream, format, options);

        private void Save_004(IXamlOptions? options) => SaveXaml();

        [SavesItsReceiver]
        private void Save_005(string? fname, object? slides, SaveFormat format) =>
            PresentationSaver.ToFile(this, fname, format, null, slides, choosesSlides: true);

        [SavesItsReceiver]
        private void Save_006(string? fname, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToFile(this, fname, format, options, slides, choosesSlides: true);

        [SavesItsReceiver]
        private void Save_007(Stream? stream, object? slides, SaveFormat format) =>
            PresentationSaver.ToStream(this, stream, format, null, slides, choosesSlides: true);

        [SavesItsReceiver]
        private void Save_008(Stream? stream, object? slides, SaveFormat format, ISaveOptions? options) =>
            PresentationSaver.ToStream(this, stream, format, options, slides, choosesSlides: true);

        [SavesItsReceiver]
        private void IPresentation_Save_004(string? fname, object? slides, SaveFormat format) => Save_005(fname, slides, format);

        [SavesItsReceiver]
        private void IPresentation_Save_005(string? fname, object? slides, SaveFormat format, ISaveOptions? options) =>
            Save_006(fname, slides, format, options);

        [SavesItsReceiver]
        private void IPresentation_Save_006(Stream? stream, object? slides, SaveFormat format) => Save_007(stream, slides, format);

        [SavesItsReceiver]
        private void IPresentation_Save_007(Stream? stream, object? slides, SaveFormat format, ISaveOptions? options) =>
            Save_008(stream, slides, format, options);

        private void IPresentation_Save_008(IXamlOptions? options) => SaveXaml();

        // ----- Slides by id, and as images -------------------------------------------

        /// <summary>The slide of any kind (master, layout, normal, notes, master notes or handout) with the id, None when none has it.</summary>
        private IBaseSlide? GetSlideById_000(uint id) =>
            SlideTree.AllSlides(this).Concat(SlideTree.NoteMasters(this))
                     .FirstOrDefault(slide => LibraryCalls.Get(slide, "SlideId") is uint held && held == id);

        // One placeholder picture per slide (SlideImages): of every slide, or
        // of the slides whose numbers (from 1) are given, in that order.

        private IImage[] GetImages_000(IRenderingOptions? options) => Images(null, slide => SlideImages.Image(slide, 1f, 1f));

        private IImage[] GetImages_001(IRenderingOptions? options, object? slides) =>
            Images(slides, slide => SlideImages.Image(slide, 1f, 1f));

        private IImage[] GetImages_002(IRenderingOptions? options, float scaleX, float scaleY) =>
            Images(null, slide => SlideImages.Image(slide, scaleX, scaleY));

        private IImage[] GetImages_003(IRenderingOptions? options, object? slides, float scaleX, float scaleY) =>
            Images(slides, slide => SlideImages.Image(slide, scaleX, scaleY));

        private IImage[] GetImages_004(IRenderingOptions? options, Size imageSize) =>
            Images(null, slide => SlideImages.Image(slide, imageSize));

        private IImage[] GetImages_005(IRenderingOptions? options, object? slides, Size imageSize) =>
            Images(slides, slide => SlideImages.Image(slide, imageSize));

        /// <summary>The picture of each slide chosen (every slide for null; see PresentationSaver.ChosenSlides).</summary>
        private IImage[] Images(object? numbers, Func<Slide, IImage> picture) =>
            (numbers == null ? SlideTree.SlidesOf(this).Items.OfType<Slide>().ToArray() : PresentationSaver.ChosenSlides(this, numbers))
            .Select(picture).ToArray();

        // ----- Text search ----------------------------------------------------------
        // Every text frame of the slides (SlideTexts), as each frame finds,
        // highlights and replaces (TextSearch); the notes slides' frames too
        // when the search options include notes.

        private void HighlightText_000(string? text, System.Drawing.Color highlightColor) => HighlightText_001(text, highlightColor, null, null);

        private void HighlightText_001(string? text, System.Drawing.Color highlightColor, ITextSearchOptions? options, IFindResultCallback? callback)
        {
            var regex = TextSearch.ForText(text, options);
            foreach (TextFrame frame in Frames(options))
                TextSearch.Highlight(frame, regex, highlightColor, callback);
        }

        private void HighlightRegex_000(string? regex, System.Drawing.Color highlightColor)
        {
            var expression = TextSearch.ForRegex(regex, null);
            foreach (TextFrame frame in Frames(null))
                TextSearch.Highlight(frame, expression, highlightColor, null);
        }

        private void ReplaceText_000(string? oldText, string? newText, ITextSearchOptions? options, IFindResultCallback? callback)
        {
            var regex = TextSearch.ForText(oldText, options);
            foreach (TextFrame frame in Frames(options))
                TextSearch.Replace(frame, regex, literal: true, newText, callback);
        }

        private void ReplaceRegex_000(string? regex, string? newText)
        {
            var expression = TextSearch.ForRegex(regex, null);
            foreach (TextFrame frame in Frames(null))
                TextSearch.Replace(frame, expression, literal: false, newText, null);
        }

        private void JoinPortionsWithSameFormatting_000() => SlideTexts.JoinPortions(SlideTexts.Frames(this, notes: false));

        private TextFrame[] Frames(object? options) => SlideTexts.Frames(this, TextSearch.IncludesNotes(options));

        private static void SaveXaml() =>
            throw new NotSupportedException("The stand-in library saves presentations only; it cannot export XAML.");
    }
}
