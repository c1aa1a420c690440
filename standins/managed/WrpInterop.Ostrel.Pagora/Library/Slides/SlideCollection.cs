using System;
using System.IO;
using Ostrel.Pagora.Import;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The normal slides of a presentation. Empty slides come on the layout
    /// given; clones (SlideClones) keep their layout, take the one given, or
    /// the layout of the same kind of the master given; slides imported from
    /// PDF and HTML (ImportedSlides) come on the Blank layout. The interface
    /// numbers the overloads of add_from_pdf and insert_from_html otherwise;
    /// its numbers are the ISlideCollection_ methods.
    /// </summary>
    public partial class SlideCollection
    {
        private ISlide AddEmptySlide_000(ILayoutSlide? layout) => Make.Add<Slide>(this, ("LayoutSlide", OwnLayout(layout)));

        private ISlide InsertEmptySlide_000(int index, ILayoutSlide? layout) =>
            Make.Insert<Slide>(this, index, ("LayoutSlide", OwnLayout(layout)));

        /// <summary>`layout`, a layout of this presentation; a layout of another one is refused.</summary>
        private LayoutSlide OwnLayout(ILayoutSlide? layout) =>
            SameDeck.Require(SlideTree.As<LayoutSlide>(layout, nameof(layout)), this, nameof(layout))!;

        // ----- Clones -----------------------------------------------------------

        private ISlide AddClone_000(ISlide? sourceSlide) => Items.Add(SlideClones.Keeping(this, sourceSlide));

        private ISlide AddClone_001(ISlide? sourceSlide, ISection? section) => SlideClones.IntoSection(this, sourceSlide, section);

        private ISlide AddClone_002(ISlide? sourceSlide, ILayoutSlide? destLayout) =>
            Items.Add(SlideClones.OnLayout(this, sourceSlide, destLayout));

        private ISlide AddClone_003(ISlide? sourceSlide, IMasterSlide? destMaster, bool allowCloneMissingLayout) =>
            Items.Add(SlideClones.OnMaster(this, sourceSlide, destMaster, allowCloneMissingLayout));

        private ISlide InsertClone_000(int index, ISlide? sourceSlide) =>
            Items.Insert(Items.InsertionIndex(index), SlideClones.Keeping(this, sourceSlide));

        private ISlide InsertClone_001(int index, ISlide? sourceSlide, ILayoutSlide? destLayout) =>
            Items.Insert(Items.InsertionIndex(index), SlideClones.OnLayout(this, sourceSlide, destLayout));

        private ISlide InsertClone_002(int index, ISlide? sourceSlide, IMasterSlide? destMaster, bool allowCloneMissingLayout) =>
            Items.Insert(Items.InsertionIndex(index),
                         SlideClones.OnMaster(this, sourceSlide, destMaster, allowCloneMissingLayout));

        // ----- Order and lookup -------------------------------------------------

        private ISlide[] ToArray_000() => Items.ToArray<ISlide>();

        private ISlide[] ToArray_001(int startIndex, int count) => SlideTree.Range<ISlide>(this, startIndex, count);

        private void Reorder_000(int index, ISlide? slide) => Items.Reorder(index, slide);

        private void Reorder_001(int index, object? slides) => Items.Reorder<ISlide>(index, slides);

        private void Remove_000(ISlide? value) => Items.Remove<Slide>(value, nameof(value));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private int IndexOf_000(ISlide? slide) => Items.IndexOf(slide);

        // ----- PDF and HTML -----------------------------------------------------

        private ISlide[] AddFromPdf_000(string? path) => ImportedSlides.FromPdf(this, ImportedSlides.Read(path));

        private ISlide[] AddFromPdf_001(string? path, PdfImportOptions? pdfImportOptions) =>
            ImportedSlides.FromPdf(this, ImportedSlides.Read(path));

        private ISlide[] AddFromPdf_002(Stream? pdfStream) => ImportedSlides.FromPdf(this, ImportedSlides.Read(pdfStream));

        private ISlide[] AddFromPdf_003(Stream? pdfStream, PdfImportOptions? pdfImportOptions) =>
            ImportedSlides.FromPdf(this, ImportedSlides.Read(pdfStream));

        private ISlide[] ISlideCollection_AddFromPdf_002(Stream? pdfStream, PdfImportOptions? pdfImportOptions) =>
            AddFromPdf_003(pdfStream, pdfImportOptions);

        private ISlide[] ISlideCollection_AddFromPdf_003(Stream? pdfStream) => AddFromPdf_002(pdfStream);

        private ISlide[] AddFromHtml_000(string? htmlText, IExternalResourceResolver? resolver, string? uri) =>
            ImportedSlides.FromHtml(this, Items.Count, htmlText);

        private ISlide[] AddFromHtml_001(string? htmlText) => ImportedSlides.FromHtml(this, Items.Count, htmlText);

        private ISlide[] AddFromHtml_002(Stream? htmlStream, IExternalResourceResolver? resolver, string? uri) =>
            ImportedSlides.FromHtml(this, Items.Count, ImportedSlides.Text(htmlStream));

        private ISlide[] AddFromHtml_003(Stream? htmlStream) => ImportedSlides.FromHtml(this, Items.Count, ImportedSlides.Text(htmlStream));

        // SlideCollection's numbers: text; text with start flag; stream; stream
        // with start flag, each first with a resolver and then without.

        private ISlide[] InsertFromHtml_000(int index, string? htmlText, IExternalResourceResolver? resolver, string? uri) =>
            ImportedSlides.FromHtml(this, index, htmlText);

        private ISlide[] InsertFromHtml_001(int index, string? htmlText, IExternalResourceResolver? resolver, string? uri,
                                           bool useSlideWithIndexAsStart) =>
            ImportedSlides.FromHtml(this, index, htmlText);

        private ISlide[] InsertFromHtml_002(int index, string? htmlText) => ImportedSlides.FromHtml(this, index, htmlText);

        private ISlide[] InsertFromHtml_003(int index, string? htmlText, bool useSlideWithIndexAsStart) =>
            ImportedSlides.FromHtml(this, index, htmlText);

        private ISlide[] InsertFromHtml_004(int index, Stream? htmlStream, IExternalResourceResolver? resolver, string? uri) =>
            ImportedSlides.FromHtml(this, index, ImportedSlides.Text(htmlStream));

        private ISlide[] InsertFromHtml_005(int index, Stream? htmlStream, IExternalResourceResolver? resolver, string? uri,
                                           bool useSlideWithIndexAsStart) =>
            ImportedSlides.FromHtml(this, index, ImportedSlides.Text(htmlStream));

        private ISlide[] InsertFromHtml_006(int index, Stream? htmlStream) =>
            ImportedSlides.FromHtml(this, index, ImportedSlides.Text(htmlStream));

        private ISlide[] InsertFromHtml_007(int index, Stream? htmlStream, bool useSlideWithIndexAsStart) =>
            ImportedSlides.FromHtml(this, index, ImportedSlides.Text(htmlStream));

        // ISlideCollection's numbers: text, text, stream, stream, without the
        // start flag (a resolver first), then the same with it.

        private ISlide[] ISlideCollection_InsertFromHtml_001(int index, string? htmlText) => InsertFromHtml_002(index, htmlText);

        private ISlide[] ISlideCollection_InsertFromHtml_002(int index, Stream? htmlStream, IExternalResourceResolver? resolver,
                                                            string? uri) =>
            InsertFromHtml_004(index, htmlStream, resolver, uri);

        private ISlide[] ISlideCollection_InsertFromHtml_003(int index, Stream? htmlStream) => InsertFromHtml_006(index, htmlStream);

        private ISlide[] ISlideCollection_InsertFromHtml_004(int index, string? htmlText, bool useSlideWithIndexAsStart) =>
            InsertFromHtml_003(index, htmlText, useSlideWithIndexAsStart);

        private ISlide[] ISlideCollection_InsertFromHtml_005(int index, string? htmlText, IExternalResourceResolver? resolver,
                                                            string? uri, bool useSlideWithIndexAsStart) =>
            InsertFromHtml_001(index, htmlText, resolver, uri, useSlideWithIndexAsStart);

        private ISlide[] ISlideCollection_InsertFromHtml_006(int index, Stream? htmlStream, bool useSlideWithIndexAsStart) =>
            InsertFromHtml_007(index, htmlStream, useSlideWithIndexAsStart);

        private ISlide[] ISlideCollection_InsertFromHtml_007(int index, Stream? htmlStream, IExternalResourceResolver? resolver,
                                                            string? uri, bool useSlideWithIndexAsStart) =>
            InsertFromHtml_005(index, htmlStream, resolver, uri, useSlideWithIndexAsStart);
    }
}
