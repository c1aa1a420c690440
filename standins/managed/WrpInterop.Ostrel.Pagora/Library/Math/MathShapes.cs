using Ostrel.Pagora.MathText;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A math shape: a rectangle whose text frame holds one paragraph with
    /// one math portion, whose math paragraph (made on its first read) takes
    /// the blocks of the formula.
    /// </summary>
    public partial class ShapeCollection
    {
        private IAutoShape AddMathShape_000(float x, float y, float width, float height)
        {
            AutoShape shape = Make.Add<AutoShape>(this, Placed(x, y, width, height, ("ShapeType", ShapeType.RECTANGLE)));
            Paragraph paragraph = Make.Add<Paragraph>(TextModel.ParagraphsOf(LibraryCalls.Child<TextFrame>(shape, "TextFrame")));
            Make.Add<MathPortion>(TextModel.PortionsOf(paragraph));
            return shape;
        }
    }
}
