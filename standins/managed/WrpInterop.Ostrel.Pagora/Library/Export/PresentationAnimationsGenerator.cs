using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Export
{
    /// <summary>Runs the animations of the slides it is given (copied during the call): it counts them as exported; it draws nothing.</summary>
    public partial class PresentationAnimationsGenerator
    {
        private void Ctor_000(Presentation? presentation) => SetProperty("FrameSize", FrameSizes.OfPresentation);

        private void Ctor_001(Size frameSize) => SetProperty("FrameSize", frameSize);

        private void Run_000(IEnumerable<ISlide?>? slides) =>
            SetProperty("ExportedSlides", (slides ?? throw new System.ArgumentNullException(nameof(slides))).ToArray().Length);
    }
}
