using System;
using System.Collections.Generic;
using System.Drawing;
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
    /// the shape when it is set again. create_shape_elements gives one new
    /// element per path, owned by the shape, with the path's points in slide
    /// coordinates (from the shape's corner) and their point types as a
    /// drawing path keeps them: 0 a figure's start, 1 a line's end, 3 a
    /// Bézier point (both control points and the end; a quadratic curve's
    /// control point twice), 0x80 added to a figure's last point when it is
    /// closed; an arc ends where it sweeps to, as a line. Its fill source is
    /// the path's fill mode (none: no fill), its stroke source the shape's
    /// line when the path is stroked.
    /// </summary>
    public partial class GeometryShape
    {
        private IShapeElement[] CreateShapeElements_000()
        {
            PointF corner = new(GetProperty<float>("X"), GetProperty<float>("Y"));
            IEnumerable<GeometryPath> paths = ItemList.Count == 0 ? new[] { Outline() } : Items.OfType<GeometryPath>();
            return paths.Select(path => ShapeElements.Of(this, path, corner)).ToArray<IShapeElement>();
        }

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
            path.SetProperty("FillMode", PathFillModeType.NORMAL);
            path.SetProperty("Stroke", true);
            return path;
        }
    }
}

namespace Ostrel.StandIn.Library
{
    using System.Collections.Generic;
    using System.Drawing;
    using Ostrel.Pagora;
    using Ostrel.WrpGen.Interop.StandIn;

    /// <summary>The drawing points of one geometry path (GeometryShape).</summary>
    internal static class ShapeElements
    {
        private const byte Start = 0, Line = 1, Bezier = 3, Closed = 0x80;

        public static ShapeElement Of(GeometryShape shape, GeometryPath path, PointF corner)
        {
            var points = new List<PointF>();
            var types = new List<byte>();
            PointF current = PointF.Empty;
            void Add(float x, float y, byte type)
            {
                current = new PointF(x, y);
                points.Add(new PointF(corner.X + x, corner.Y + y));
                types.Add(type);
            }
            foreach (PathSegment segment in path.ItemList.OfType<PathSegment>())
            {
                float[] d = segment.GetProperty<float[]>("SegmentData") ?? Array.Empty<float>();
                switch (segment.GetProperty<PathCommandType>("PathCommand"))
                {
                    case PathCommandType.MOVE_TO when d.Length >= 2:
                        Add(d[0], d[1], Start);
                        break;
                    case PathCommandType.LINE_TO when d.Length >= 2:
                        Add(d[0], d[1], Line);
                        break;
                    case PathCommandType.CUBIC_BEZIER_TO when d.Length >= 6:
                        Add(d[0], d[1], Bezier);
                        Add(d[2], d[3], Bezier);
                        Add(d[4], d[5], Bezier);
                        break;
                    case PathCommandType.QUAD_BEZIER_TO when d.Length >= 4:
                        Add(d[0], d[1], Bezier);
                        Add(d[0], d[1], Bezier);
                        Add(d[2], d[3], Bezier);
                        break;
                    case PathCommandType.ARC_TO when d.Length >= 4:
                        double start = d[2] * Math.PI / 180, end = (d[2] + d[3]) * Math.PI / 180;
                        Add((float)(current.X - d[0] * Math.Cos(start) + d[0] * Math.Cos(end)),
                            (float)(current.Y - d[1] * Math.Sin(start) + d[1] * Math.Sin(end)), Line);
                        break;
                    case PathCommandType.CLOSE when types.Count > 0:
                        types[^1] |= Closed;
                        break;
                }
            }
            PathFillModeType fill = path.GetProperty<PathFillModeType>("FillMode");
            return Make.New<ShapeElement>(shape, ("PathPoints", points.ToArray()), ("PathTypes", types.ToArray()),
                ("FillSource", fill == PathFillModeType.NONE ? ShapeElementFillSource.NO_FILL : (ShapeElementFillSource)(byte)fill),
                ("StrokeSource", path.GetProperty<bool>("Stroke") ? ShapeElementStrokeSource.SHAPE : ShapeElementStrokeSource.NO_STROKE));
        }
    }
}
