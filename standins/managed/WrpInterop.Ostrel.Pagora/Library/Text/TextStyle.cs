using System;
using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A text style: a paragraph format for each of its nine levels, kept as "Level0" to "Level8".</summary>
    public partial class TextStyle
    {
        private const int Levels = 9;

        private IParagraphFormat GetLevel_000(int index) => LibraryCalls.Child<ParagraphFormat>(this, LevelName(index));

        /// <summary>The store key of level `index`, which must be one of the nine.</summary>
        internal static string LevelName(int index)
        {
            if (index < 0 || index >= Levels)
                throw new ArgumentOutOfRangeException(nameof(index), index, $"A text style has the levels 0 to {Levels - 1}.");
            return $"Level{index}";
        }
    }
}

namespace Ostrel.StandIn.Unregistered
{
    /// <summary>
    /// The effective view of a text style: each level's paragraph format as
    /// its effective data, taken with the view (a level the style never made
    /// reads as the effective data of an empty format).
    /// </summary>
    internal sealed partial class ITextStyleEffectiveDataImpl
    {
        private IParagraphFormatEffectiveData GetLevel_000(int index) =>
            LibraryCalls.Child<IParagraphFormatEffectiveDataImpl>(this, TextStyle.LevelName(index));
    }
}
