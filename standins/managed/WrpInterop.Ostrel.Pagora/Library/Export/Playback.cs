using System;
using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    /// <summary>
    /// A player steps the animations generator it was made over; a frame of
    /// a tick, or of a player at a time position, is a blank image of the
    /// generator's frame size (of a presentation's frames when there is no
    /// generator). A time position is a finite number of milliseconds from
    /// 0 to the player's duration, kept.
    /// </summary>
    internal static class Playback
    {
        public static IImage Frame(object? generator)
        {
            Size size = generator is StandInObject made && made.PropertyStore.ContainsKey("FrameSize")
                ? made.GetProperty<Size>("FrameSize")
                : FrameSizes.OfPresentation;
            return SlideImages.Placeholder(size.Width, size.Height);
        }
    }
}

namespace Ostrel.Pagora.Export
{
    public partial class PresentationPlayer
    {
        private void Ctor_000(PresentationAnimationsGenerator? generator, double fps)
        {
            SetProperty("Generator", generator);
            SetProperty("Fps", fps);
        }
    }

    public partial class FrameTickEventArgs
    {
        private IImage GetFrame_000() =>
            Playback.Frame((GetProperty<PresentationPlayer>("Player"))?.GetProperty<PresentationAnimationsGenerator>("Generator"));
    }
}

namespace Ostrel.StandIn.Unregistered.Export
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    internal sealed partial class IPresentationAnimationPlayerImpl
    {
        private void SetTimePosition_000(double time)
        {
            double duration = GetProperty<double>("Duration");
            if (!(time >= 0 && time <= duration))
                throw new ArgumentOutOfRangeException(nameof(time), time, $"A time position lies between 0 and the duration, {duration}.");
            SetProperty("TimePosition", time);
        }

        private IImage GetFrame_000() => Playback.Frame(null);
    }
}
