using System;
using System.Collections.Generic;
using System.Drawing;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The slide size: a preset (in landscape or portrait) or an explicit
    /// size in points; the content of the slides is left as it is, whatever
    /// the scale rule. A new presentation's slides are 720 by 540 points.
    /// </summary>
    public partial class SlideSize
    {
        private SizeF Size_Get() => PropertyStore.TryGetValue("Size", out object? size) && size is SizeF kept ? kept : SlideSizes.Default;

        private void SetSize_000(SlideSizeType type, SlideSizeScaleType scaleType)
        {
            SizeF preset = SlideSizes.Preset(type, Size_Get());
            SetProperty("Size", GetProperty<SlideOrientation>("Orientation") == SlideOrientation.PORTRAIT ? SlideSizes.Turned(preset) : preset);
            SetProperty("Type", type);
        }

        private void SetSize_001(float width, float height, SlideSizeScaleType scaleType)
        {
            SizeF size = SlideSizes.Checked(width, height);
            SetProperty("Size", size);
            SetProperty("Type", SlideSizeType.CUSTOM);
            SetProperty("Orientation", size.Height > size.Width ? SlideOrientation.PORTRAIT : SlideOrientation.LANDSCAPE);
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
    using Ostrel.Pagora;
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
