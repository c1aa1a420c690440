using System;
using Ostrel.StandIn.Documents;

namespace Ostrel.Pagora
{
    /// <summary>A text style: a paragraph format for each of its nine levels, kept as "Level0" to "Level8".</summary>
    public partial class TextStyle
    {
        private const int Levels = 9;

        private IParagraphFormat GetLevel_000(int index)
        {
            if (index < 0 || index >= Levels)
                throw new ArgumentOutOfRangeException(nameof(index), index, $"A text style has the levels 0 to {Levels - 1}.");
            return LibraryCalls.Child<ParagraphFormat>(this, $"Level{index}");
        }
    }
}
