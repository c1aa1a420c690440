using System.Drawing;

namespace Ostrel.StandIn.Library
{
    /// <summary>The frame size of the animation producers made from a presentation: the stand-in renders 16:9 frames.</summary>
    internal static class FrameSizes
    {
        public static readonly Size OfPresentation = new(960, 540);
    }
}
