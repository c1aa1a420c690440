using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export
{
    /// <summary>
    /// Produces one frame per slide of the list it was given, copied during
    /// the call: iterating the result (again and again) yields, for each
    /// slide in turn, a frame record whose image is a blank frame of the
    /// generator's size, and advances frame_index and exported_slides.
    /// </summary>
    public partial class PresentationEnumerableFramesGenerator
    {
        private void Ctor_000(Presentation? presentation, double fps) => Keep(FrameSizes.OfPresentation, fps);

        private void Ctor_001(Size frameSize, double fps) => Keep(frameSize, fps);

        private IEnumerable<EnumerableFrameArgs> EnumerateFrames_000(IEnumerable<ISlide?>? slides) =>
            Frames((slides ?? throw new System.ArgumentNullException(nameof(slides))).ToArray());

        private IEnumerable<EnumerableFrameArgs> Frames(ISlide?[] slides)
        {
            Size size = GetProperty<Size>("FrameSize");
            for (int k = 0; k < slides.Length; k++)
            {
                SetProperty("FrameIndex", k);
                SetProperty("ExportedSlides", k + 1);
                yield return Make.New<EnumerableFrameArgs>(this, ("FramesGenerator", this), ("FrameSize", size));
            }
        }

        private void Keep(Size frameSize, double fps)
        {
            SetProperty("FrameSize", frameSize);
            SetProperty("Fps", fps);
        }
    }
}
