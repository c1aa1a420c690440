using System;
using System.Collections.Generic;
using System.Drawing;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The slide size: a preset (in landscape or portrait) or an explicit
    /// size in points. A new presentation's slides are 720 by 540 points.
    /// set_size scales the shapes of the slides, layouts and masters by its
    /// scale rule: DO_NOT_SCALE leaves them, ENSURE_FIT scales them by the
    /// smaller of the two ratios of new to old side (all of them still fit),
    /// MAXIMIZE by the larger (they fill the slide); either keeps them
    /// centred on the slide. Turning the orientation scales nothing.
    /// </summary>
    public partial class SlideSize
    {
        private SizeF Size_Get() => PropertyStore.TryGetValue("Size", out object? size) && size is SizeF kept ? kept : SlideSizes.Default;

        private void SetSize_000(SlideSizeType type, SlideSizeScaleType scaleType)
        {
            SlideSizes.CheckScale(scaleType);
            SizeF old = Size_Get();
            SizeF preset = SlideSizes.Preset(type, old);
            SetProperty("Size", GetProperty<SlideOrientation>("Orientation") == SlideOrientation.PORTRAIT ? SlideSizes.Turned(preset) : preset);
            SetProperty("Type", type);
            SlideSizes.ScaleShapes(this, old, Size_Get(), scaleType);
        }

        private void SetSize_001(float width, float height, SlideSizeScaleType scaleType)
        {
            SlideSizes.CheckScale(scaleType);
            SizeF size = SlideSizes.Checked(width, height);
            SizeF old = Size_Get();
            SetProperty("Size", size);
            SetProperty("Type", SlideSizeType.CUSTOM);
            SetProperty("Orientation", size.Height > size.Width ? SlideOrientation.PORTRAIT : SlideOrientation.LANDSCAPE);
            SlideSizes.ScaleShapes(this, old, size, scaleType);
        }

        /// <summary>Turns the slides when the orientation changes.</summary>
        private void Orientation_Set(SlideOrientation value)
        {
            if (value != GetProperty<SlideOrientation>("Orientation"))
                SetProperty("Size", SlideSizes.Turned(Size_Get()));
            SetProperty("Orientation", value);
        }
    }

    /// <summary>The size of the notes pages; 540 by 720 points in a new presentation.</summary>
    public partial class NotesSize
    {
        private SizeF Size_Get() => PropertyStore.TryGetValue("Size", out object? size) && size is SizeF kept ? kept : SlideSizes.Turned(SlideSizes.Default);
    }
}

namespace Ostrel.StandIn.Library
{
    using System.Linq;
    using Ostrel.Pagora;
    using Ostrel.Pagora.LowCode;
    using Ostrel.WrpGen.Interop.StandIn;

    /// <summary>The slide size presets of the library, in points, landscape.</summary>
    internal static class SlideSizes
    {
        public static readonly SizeF Default = new(720, 540);

        /// <summary>The slide size of the presentation `item` belongs to; the default size when it belongs to none.</summary>
        public static SizeF Of(StandInObject item)
        {
            object? slideSize = SlideTree.PresentationOf(item) is Presentation presentation
                ? LibraryCalls.Get(presentation, "SlideSize")
                : null;
            return slideSize != null && LibraryCalls.Get(slideSize, "Size") is SizeF size ? size : Default;
        }

        private static readonly Dictionary<SlideSizeType, SizeF> s_presets = new()
        {
            [SlideSizeType.ON_SCREEN] = new(720, 540),
            [SlideSizeType.LETTER_PAPER] = new(720, 540),
            [SlideSizeType.A4_PAPER] = new(780, 540),
            [SlideSizeType.SLIDE_35MM] = new(720, 480),
            [SlideSizeType.OVERHEAD] = new(720, 540),
            [SlideSizeType.BANNER] = new(576, 72),
            [SlideSizeType.LEDGER] = new(960, 720),
            [SlideSizeType.A3_PAPER] = new(1026, 756),
            [SlideSizeType.B4_ISO_PAPER] = new(852, 639),
            [SlideSizeType.B5_ISO_PAPER] = new(598, 449),
            [SlideSizeType.B4_JIS_PAPER] = new(729, 547),
            [SlideSizeType.B5_JIS_PAPER] = new(516, 387),
            [SlideSizeType.HAGAKI_CARD] = new(283, 420),
            [SlideSizeType.ON_SCREEN_16X9] = new(720, 405),
            [SlideSizeType.ON_SCREEN_16X10] = new(720, 450),
            [SlideSizeType.WIDESCREEN] = new(960, 540),
        };

        /// <summary>The preset's size; for CUSTOM (or a value no preset has) the current size.</summary>
        public static SizeF Preset(SlideSizeType type, SizeF current) => s_presets.TryGetValue(type, out SizeF size) ? size : current;

        public static SizeF Turned(SizeF size) => new(size.Height, size.Width);

        public static void CheckScale(SlideSizeScaleType scaleType)
        {
            if (!Enum.IsDefined(scaleType))
                throw new ArgumentOutOfRangeException(nameof(scaleType), scaleType, "Unknown scale type.");
        }

        /// <summary>Scales the shapes of every slide but the notes from `old` to `now` by the rule (SlideSize).</summary>
        public static void ScaleShapes(StandInObject slideSize, SizeF old, SizeF now, SlideSizeScaleType scaleType)
        {
            if (scaleType == SlideSizeScaleType.DO_NOT_SCALE || old == now ||
                SlideTree.PresentationOf(slideSize) is not Presentation presentation)
                return;
            float ratioX = now.Width / old.Width, ratioY = now.Height / old.Height;
            float ratio = scaleType == SlideSizeScaleType.ENSURE_FIT ? Math.Min(ratioX, ratioY) : Math.Max(ratioX, ratioY);
            float shiftX = (now.Width - old.Width * ratio) / 2, shiftY = (now.Height - old.Height * ratio) / 2;
            foreach (BaseSlide slide in SlideTree.AllSlides(presentation).Where(slide => slide is not NotesSlide))
            {
                foreach (Shape shape in Collect.Walk(slide))
                {
                    shape.SetProperty("X", shape.GetProperty<float>("X") * ratio + shiftX);
                    shape.SetProperty("Y", shape.GetProperty<float>("Y") * ratio + shiftY);
                    shape.SetProperty("Width", shape.GetProperty<float>("Width") * ratio);
                    shape.SetProperty("Height", shape.GetProperty<float>("Height") * ratio);
                }
            }
        }

        /// <summary>A size of positive, finite width and height.</summary>
        public static SizeF Checked(float width, float height)
        {
            if (!(width > 0 && float.IsFinite(width)))
                throw new ArgumentOutOfRangeException(nameof(width), width, "The width must be a positive number of points.");
            if (!(height > 0 && float.IsFinite(height)))
                throw new ArgumentOutOfRangeException(nameof(height), height, "The height must be a positive number of points.");
            return new SizeF(width, height);
        }
    }
}
