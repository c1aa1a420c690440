using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;

namespace Ostrel.Pagora.Export
{
    /// <summary>One frame of a frames generator: the generator, and a blank image of its frame size.</summary>
    public partial class EnumerableFrameArgs
    {
        private IImage GetFrame_000()
        {
            Size size = GetProperty<Size>("FrameSize");
            return IImageImpl.Of(BlankPng.Of(size.Width, size.Height));
        }
    }
}
