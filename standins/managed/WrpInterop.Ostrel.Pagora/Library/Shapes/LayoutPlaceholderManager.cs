using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The placeholder manager of a layout slide (its owner): each builder
    /// adds to the layout's shapes an auto shape at the geometry given that
    /// stands for a placeholder of its kind, with the next free placeholder
    /// index of the layout.
    /// </summary>
    public partial class LayoutPlaceholderManager
    {
        private IAutoShape AddContentPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.OBJECT, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddVerticalContentPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.OBJECT, Orientation.VERTICAL, x, y, width, height);

        private IAutoShape AddTextPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.BODY, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddVerticalTextPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.BODY, Orientation.VERTICAL, x, y, width, height);

        private IAutoShape AddPicturePlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.PICTURE, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddChartPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.CHART, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddTablePlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.TABLE, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddSmartArtPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.DIAGRAM, Orientation.HORIZONTAL, x, y, width, height);

        private IAutoShape AddMediaPlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.MEDIA, Orientation.HORIZONTAL, x, y, width, height);

        /// <summary>An online image stands in a picture placeholder.</summary>
        private IAutoShape AddOnlineImagePlaceholder_000(float x, float y, float width, float height) =>
            Add(PlaceholderType.PICTURE, Orientation.HORIZONTAL, x, y, width, height);

        private AutoShape Add(PlaceholderType type, Orientation orientation, float x, float y, float width, float height)
        {
            StandInObject layout = Owners.FirstOf(this, typeof(ILayoutSlide), includeStart: false) as StandInObject ??
                                   throw new InvalidOperationException("The placeholder manager belongs to no layout slide.");
            var shapes = LibraryCalls.Child<ShapeCollection>(layout, "Shapes");
            Placeholder placeholder = Make.New<Placeholder>(null, ("Type", type), ("Orientation", orientation),
                                                            ("Size", PlaceholderSize.FULL), ("Index", NextIndex(shapes)));
            return Make.Add<AutoShape>(shapes, ShapeCollection.Placed(x, y, width, height,
                                                                      ("ShapeType", ShapeType.RECTANGLE),
                                                                      ("Placeholder", placeholder)));
        }

        /// <summary>One above the highest placeholder index among the layout's shapes (1 for the first).</summary>
        private static uint NextIndex(ShapeCollection shapes) =>
            shapes.Items.OfType<StandInObject>()
                  .Select(shape => LibraryCalls.Get(shape, "Placeholder") is StandInObject held ? held.GetProperty<uint>("Index") : 0u)
                  .DefaultIfEmpty(0u).Max() + 1;
    }
}
