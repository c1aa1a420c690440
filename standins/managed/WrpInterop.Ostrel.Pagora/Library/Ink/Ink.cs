using System;
using System.Collections.Concurrent;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Ink
{
    /// <summary>
    /// An ink object: its traces are its items (documents keep them, as a
    /// loaded presentation brings them). The images registered for ink
    /// effects are kept for the process, one per effect; registering None
    /// forgets the effect's image.
    /// </summary>
    public partial class Ink
    {
        private static readonly ConcurrentDictionary<InkEffectType, IImage> s_effectImages = new();

        private static void RegisterInkEffectImage_000(InkEffectType effectType, IImage? image)
        {
            InkEffectType effect = Checked(effectType);
            if (image == null)
                s_effectImages.TryRemove(effect, out _);
            else
                s_effectImages[effect] = image;
        }

        private static void UnregisterInkEffectImage_000(InkEffectType effectType) => s_effectImages.TryRemove(Checked(effectType), out _);

        private IInkTrace[] Traces_Get() => Items.OfType<IInkTrace>().ToArray();

        private static InkEffectType Checked(InkEffectType effect) =>
            Enum.IsDefined(effect) && effect != InkEffectType.NOT_DEFINED
                ? effect
                : throw new ArgumentOutOfRangeException(nameof(effect), effect, "Images are registered for the ink effects only.");
    }

    /// <summary>A trace: its brush (made on the first read) and the points of its stroke, kept as a list so that documents keep them.</summary>
    public partial class InkTrace
    {
        private PointF[] Points_Get() => InkPoints.Of(this);
    }

    /// <summary>A new brush draws black, two points wide, without an ink effect.</summary>
    public partial class InkBrush
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("Color", Color.Black);
            SetProperty("Size", new SizeF(2, 2));
        }
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Ink;

    /// <summary>The points of a trace: a managed array or, as documents keep them, a list of points.</summary>
    internal static class InkPoints
    {
        public static PointF[] Of(StandInObject trace)
        {
            trace.PropertyStore.TryGetValue("Points", out object? value);
            return value switch
            {
                PointF[] points => (PointF[])points.Clone(),
                object?[] items => items.OfType<PointF>().ToArray(),
                _ => Array.Empty<PointF>(),
            };
        }
    }
}
