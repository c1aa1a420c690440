using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.SmartArt
{
    /// <summary>A node is drawn by one rectangle.</summary>
    public partial class SmartArtShapeCollection
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Make.Seed<SmartArtShape>(this, 1, (shape, _) => shape.SetProperty("ShapeType", ShapeType.RECTANGLE));
        }
    }

    /// <summary>The shape of a node shows the node's text: its text frame is the node's.</summary>
    public partial class SmartArtShape
    {
        private ITextFrame TextFrame_Get() =>
            LibraryCalls.Child<TextFrame>(Owners.FirstOf(this, typeof(SmartArtNode), includeStart: false) as StandInObject ?? this,
                                          "TextFrame");
    }
}
