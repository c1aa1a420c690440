using System;
using System.Linq;
using System.Text;
using Ostrel.Pagora.Export;
using Ostrel.Pagora.Import;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The paragraphs of a text frame, in its item list. A paragraph that
    /// belongs elsewhere is added as a copy. HTML comes in as text only (one
    /// paragraph per block, tags dropped, nothing fetched) and goes out with
    /// each paragraph's text escaped in a "p" element.
    /// </summary>
    public partial class ParagraphCollection
    {
        private void Add_000(IParagraph? value) => Items.Add(value);

        /// <summary>Adds copies of the paragraphs of `value`; the index of the first one added.</summary>
        private int Add_001(IParagraphCollection? value)
        {
            int first = Items.Count;
            foreach (IParagraph paragraph in CopiesOf(value))
                Items.Add(paragraph);
            return first;
        }

        private void Insert_000(int index, IParagraph? value) => Items.Insert(index, value);

        private void Insert_001(int index, IParagraphCollection? value)
        {
            IParagraph[] copies = CopiesOf(value);
            Items.InsertionIndex(index);
            for (int k = 0; k < copies.Length; k++)
                Items.Insert(index + k, copies[k]);
        }

        private void AddFromHtml_000(string? text)
        {
            foreach (string block in HtmlText.Paragraphs(text))
                TextModel.AddPortion(Make.Add<Paragraph>(this), block, null);
        }

        /// <summary>As the one-argument form: the resolver is never asked, since nothing is fetched.</summary>
        private void AddFromHtml_001(string? text, IExternalResourceResolver? resolver, string? uri) => AddFromHtml_000(text);

        private int IndexOf_000(IParagraph? item) => Items.IndexOf(item);

        private void Clear_000() => Items.Clear();

        private bool Contains_000(IParagraph? item) => Items.Contains(item);

        private void CopyTo_000(IParagraph[]? array, int arrayIndex) => ItemArrays.CopyTo(ItemList, array, arrayIndex);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private bool Remove_000(IParagraph? item) => Items.TryRemove(item);

        private string ExportToHtml_000(int firstParagraphIndex, int paragraphsCount, ITextToHtmlConversionOptions? options)
        {
            if (firstParagraphIndex < 0 || paragraphsCount < 0 || firstParagraphIndex > Items.Count - paragraphsCount)
                throw new ArgumentOutOfRangeException(nameof(paragraphsCount), paragraphsCount,
                    $"{paragraphsCount} paragraphs from index {firstParagraphIndex} are not in a collection of {Items.Count}.");
            var html = new StringBuilder();
            for (int k = firstParagraphIndex; k < firstParagraphIndex + paragraphsCount; k++)
                html.Append("<p>").Append(OutputEscaping.MarkupText(TextModel.TextOf(ItemList[k]))).Append("</p>");
            return html.ToString();
        }

        private static IParagraph[] CopiesOf(IParagraphCollection? source)
        {
            ArgumentNullException.ThrowIfNull(source);
            return ((StandInObject)source).ItemList.OfType<StandInObject>().Select(p => (IParagraph)Make.Clone(p)).ToArray();
        }
    }

    /// <summary>The portions of a paragraph, in its item list; a portion that belongs elsewhere is added as a copy.</summary>
    public partial class PortionCollection
    {
        private void Add_000(IPortion? value) => Items.Add(value);

        private int IndexOf_000(IPortion? item) => Items.IndexOf(item);

        private void Insert_000(int index, IPortion? value) => Items.Insert(index, value);

        private void Clear_000() => Items.Clear();

        private bool Contains_000(IPortion? item) => Items.Contains(item);

        private void CopyTo_000(IPortion[]? array, int arrayIndex) => ItemArrays.CopyTo(ItemList, array, arrayIndex);

        private bool Remove_000(IPortion? item) => Items.TryRemove(item);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);
    }
}
