using System;
using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A custom geometry path: its segments are its items, in drawing order.
    /// Each builder appends a segment of its command with the numbers it got
    /// (a point as its x and y); the overloads with an index insert the
    /// segment there instead (0 to the number of segments). path_data hands
    /// out the segments as an array.
    /// </summary>
    public partial class GeometryPath
    {
        private void LineTo_000(PointF point) => Add(PathCommandType.LINE_TO, null, point.X, point.Y);

        private void LineTo_001(float x, float y) => Add(PathCommandType.LINE_TO, null, x, y);

        private void LineTo_002(PointF point, uint index) => Add(PathCommandType.LINE_TO, index, point.X, point.Y);

        private void LineTo_003(float x, float y, uint index) => Add(PathCommandType.LINE_TO, index, x, y);

        private void CubicBezierTo_000(PointF point1, PointF point2, PointF point3) =>
            Add(PathCommandType.CUBIC_BEZIER_TO, null, point1.X, point1.Y, point2.X, point2.Y, point3.X, point3.Y);

        private void CubicBezierTo_001(float x1, float y1, float x2, float y2, float x3, float y3) =>
            Add(PathCommandType.CUBIC_BEZIER_TO, null, x1, y1, x2, y2, x3, y3);

        private void CubicBezierTo_002(PointF point1, PointF point2, PointF point3, uint index) =>
            Add(PathCommandType.CUBIC_BEZIER_TO, index, point1.X, point1.Y, point2.X, point2.Y, point3.X, point3.Y);

        private void CubicBezierTo_003(float x1, float y1, float x2, float y2, float x3, float y3, uint index) =>
            Add(PathCommandType.CUBIC_BEZIER_TO, index, x1, y1, x2, y2, x3, y3);

        private void QuadraticBezierTo_000(PointF point1, PointF point2) =>
            Add(PathCommandType.QUAD_BEZIER_TO, null, point1.X, point1.Y, point2.X, point2.Y);

        private void QuadraticBezierTo_001(float x1, float y1, float x2, float y2) =>
            Add(PathCommandType.QUAD_BEZIER_TO, null, x1, y1, x2, y2);

        private void QuadraticBezierTo_002(PointF point1, PointF point2, uint index) =>
            Add(PathCommandType.QUAD_BEZIER_TO, index, point1.X, point1.Y, point2.X, point2.Y);

        private void QuadraticBezierTo_003(float x1, float y1, float x2, float y2, uint index) =>
            Add(PathCommandType.QUAD_BEZIER_TO, index, x1, y1, x2, y2);

        private void MoveTo_000(PointF point) => Add(PathCommandType.MOVE_TO, null, point.X, point.Y);

        private void MoveTo_001(float x, float y) => Add(PathCommandType.MOVE_TO, null, x, y);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void CloseFigure_000() => Add(PathCommandType.CLOSE, null);

        private void ArcTo_000(float width, float heigth, float startAngle, float sweepAngle) =>
            Add(PathCommandType.ARC_TO, null, width, heigth, startAngle, sweepAngle);

        private IPathSegment[] PathData_Get() => Items.ToArray<IPathSegment>();

        /// <summary>Appends a segment, as the builders do.</summary>
        internal void Build(PathCommandType command, params float[] data) => Add(command, null, data);

        /// <summary>A new segment appended, or inserted at `index`.</summary>
        private void Add(PathCommandType command, uint? index, params float[] data)
        {
            (string, object?)[] values = { ("PathCommand", command), ("SegmentData", data) };
            if (index is not uint at)
                Make.Add<PathSegment>(this, values);
            else if (at > int.MaxValue)
                throw new ArgumentOutOfRangeException(nameof(index), at, $"The index must lie between 0 and {Items.Count}.");
            else
                Make.Insert<PathSegment>(this, (int)at, values);
        }
    }
}
