using System;
using System.Collections;
using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>What every kind of slide answers the same way.</summary>
    public partial class BaseSlide
    {
        /// <summary>The same slide object.</summary>
        private bool Equals_000(IBaseSlide? slide) => ReferenceEquals(this, slide);

        /// <summary>The first shape of the slide whose alternative text is `altText`, None when there is none.</summary>
        private IShape? FindShapeByAltText_000(string? altText) =>
            (LibraryCalls.Get(this, "Shapes") as IEnumerable)?.OfType<IShape>()
                .FirstOrDefault(shape => LibraryCalls.Get(shape, "AlternativeText") as string == altText);

        /// <summary>Merges neighbouring portions of the same format in every text frame of the slide.</summary>
        private void JoinPortionsWithSameFormatting_000() => SlideTexts.JoinPortions(SlideTexts.Frames(this, placeholders: true));

        /// <summary>The same, in the text frames of the shapes of `collection`.</summary>
        private void JoinPortionsWithSameFormatting_001(IShapeCollection? collection) =>
            SlideTexts.JoinPortions(SlideTexts.Frames(collection as ShapeCollection ?? throw new ArgumentNullException(nameof(collection))));
    }
}
