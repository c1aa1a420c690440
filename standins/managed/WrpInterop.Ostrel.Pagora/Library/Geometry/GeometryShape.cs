using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The outline of a geometry shape as geometry paths. A shape given paths
    /// keeps copies of them in its item list and becomes a custom shape; one
    /// without has the outline of its preset, a rectangle of its size.
    /// get_geometry_paths hands out copies: a path read and changed reaches
    /// the shape when it is set again.
    /// </summary>
    public partial class GeometryShape
    {
        private IGeometryPath[] GetGeometryPaths_000() =>
            ItemList.Count == 0 ? new IGeometryPath[] { Outline() } : Items.OfType<GeometryPath>().Select(Make.Clone).ToArray<IGeometryPath>();

        private void SetGeometryPath_000(IGeometryPath? geometryPath) => SetGeometryPaths_000(new[] { geometryPath });

        private void SetGeometryPaths_000(IGeometryPath?[]? geometryPaths)
        {
            ArgumentNullException.ThrowIfNull(geometryPaths);
            if (geometryPaths.Length == 0 || Array.Exists(geometryPaths, path => path is not GeometryPath))
                throw new ArgumentException("Every geometry path must be a path of the library, and one at least.", nameof(geometryPaths));
            GeometryPath[] copies = geometryPaths.Select(path => Make.Clone((GeometryPath)path!)).ToArray();
            Items.Clear();
            foreach (GeometryPath copy in copies)
                Items.Add(copy);
            SetProperty("ShapeType", ShapeType.CUSTOM);
        }

        /// <summary>The preset outline: a closed rectangle of the shape's width and height.</summary>
        private GeometryPath Outline()
        {
            float width = LibraryCalls.Get(this, "Width") as float? ?? 0, height = LibraryCalls.Get(this, "Height") as float? ?? 0;
            var path = Make.New<GeometryPath>(null);
            path.Build(PathCommandType.MOVE_TO, 0, 0);
            path.Build(PathCommandType.LINE_TO, width, 0);
            path.Build(PathCommandType.LINE_TO, width, height);
            path.Build(PathCommandType.LINE_TO, 0, height);
            path.Build(PathCommandType.CLOSE);
            return path;
        }
    }
}
