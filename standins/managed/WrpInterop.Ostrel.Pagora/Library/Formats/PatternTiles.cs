using System.Drawing;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The tile of a pattern fill: the stand-in draws no pattern, so every
    /// tile is the placeholder image (SlideImages) of one tile's size,
    /// TileSide pixels a side, whatever its colours.
    /// </summary>
    public partial class PatternFormat
    {
        internal const int TileSide = 8;

        private IImage GetTile_000(Color background, Color foreground) => SlideImages.Placeholder(TileSide, TileSide);

        private IImage GetTile_001(Color styleColor) => SlideImages.Placeholder(TileSide, TileSide);
    }
}

namespace Ostrel.StandIn.Unregistered
{
    internal sealed partial class IPatternFormatEffectiveDataImpl
    {
        private Ostrel.Pagora.IImage GetTileIImage_000(Color background, Color foreground) =>
            SlideImages.Placeholder(Ostrel.Pagora.PatternFormat.TileSide, Ostrel.Pagora.PatternFormat.TileSide);
    }
}
