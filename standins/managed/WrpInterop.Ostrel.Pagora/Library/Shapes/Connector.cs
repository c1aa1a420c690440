using System;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A connector runs from its start to its end point, its frame the box
    /// between them (flipped when the end lies left of or above the start).
    /// reroute joins each connected end to the connection site of its shape
    /// (the midpoints of the shape's sides: top 0, left 1, bottom 2, right 3)
    /// nearest to the other end, takes those sites and lays the frame between
    /// the two points; an end connected to nothing stays where it is.
    /// </summary>
    public partial class Connector
    {
        private void Reroute_000()
        {
            var start = LibraryCalls.Get(this, "StartShapeConnectedTo") as StandInObject;
            var end = LibraryCalls.Get(this, "EndShapeConnectedTo") as StandInObject;
            if (start == null && end == null)
                return;
            (PointF from, PointF to) = Ends();
            PointF startAim = end != null ? Centre(end) : to, endAim = start != null ? Centre(start) : from;
            if (start != null)
                from = Nearest(start, startAim, "StartShapeConnectionSiteIndex");
            if (end != null)
                to = Nearest(end, endAim, "EndShapeConnectionSiteIndex");
            ShapeFrames.Store(this, Math.Min(from.X, to.X), Math.Min(from.Y, to.Y), Math.Abs(to.X - from.X),
                              Math.Abs(to.Y - from.Y), GetProperty<float>("Rotation"),
                              to.X < from.X ? NullableBool.TRUE : NullableBool.FALSE,
                              to.Y < from.Y ? NullableBool.TRUE : NullableBool.FALSE);
        }

        /// <summary>The connector's start and end points, as its frame and flips place them.</summary>
        private (PointF From, PointF To) Ends()
        {
            float x = GetProperty<float>("X"), y = GetProperty<float>("Y");
            float right = x + GetProperty<float>("Width"), bottom = y + GetProperty<float>("Height");
            bool flipH = GetProperty<NullableBool>("FlipH") == NullableBool.TRUE;
            bool flipV = GetProperty<NullableBool>("FlipV") == NullableBool.TRUE;
            return (new PointF(flipH ? right : x, flipV ? bottom : y), new PointF(flipH ? x : right, flipV ? y : bottom));
        }

        /// <summary>The site of `shape` nearest to `aim`, stored as the connector's site index `property`.</summary>
        private PointF Nearest(StandInObject shape, PointF aim, string property)
        {
            (PointF site, uint index) = Sites(shape).Select((site, k) => (site, (uint)k))
                .OrderBy(pair => Distance(pair.site, aim)).First();
            SetProperty(property, index);
            return site;
        }

        /// <summary>The midpoints of the shape's top, left, bottom and right sides.</summary>
        private static PointF[] Sites(StandInObject shape)
        {
            float x = shape.GetProperty<float>("X"), y = shape.GetProperty<float>("Y");
            float width = shape.GetProperty<float>("Width"), height = shape.GetProperty<float>("Height");
            return new[]
            {
                new PointF(x + width / 2, y), new PointF(x, y + height / 2),
                new PointF(x + width / 2, y + height), new PointF(x + width, y + height / 2),
            };
        }

        private static PointF Centre(StandInObject shape)
        {
            PointF[] sites = Sites(shape);
            return new PointF(sites[0].X, sites[1].Y);
        }

        private static double Distance(PointF a, PointF b) => Math.Sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y));
    }
}
