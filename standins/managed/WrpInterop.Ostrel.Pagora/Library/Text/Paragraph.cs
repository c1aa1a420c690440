using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A paragraph: its text is its portions' texts joined; setting it leaves one portion holding the text.</summary>
    public partial class Paragraph
    {
        /// <summary>A copy of `para`: its portions and formats copied, belonging to no text frame.</summary>
        private void Ctor_001(Paragraph? para) => Make.CopyInto(this, para, nameof(para));

        private string Text_Get() => TextModel.ParagraphText(this);

        private void Text_Set(string? value) => TextModel.SetParagraphText(this, value);

        private void JoinPortionsWithSameFormatting_000() => TextModel.JoinPortions(this);

        /// <summary>Where the paragraph stands in its frame (TextLayout).</summary>
        private System.Drawing.RectangleF GetRect_000() => TextLayout.ParagraphRect(this);

        /// <summary>One line, and one more after each line break ("\v") of the text.</summary>
        private int GetLinesCount_000() => TextModel.ParagraphText(this).Split('\v').Length;
    }

    /// <summary>Makes free-standing paragraphs.</summary>
    public partial class ParagraphFactory
    {
        private IParagraph CreateParagraph_000() => Make.New<Paragraph>(null);

        private IParagraph CreateParagraph_001(IParagraph? paragraph) => TextModel.Copy(paragraph, nameof(paragraph));
    }
}
