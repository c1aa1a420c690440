using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Animation
{
    /// <summary>
    /// A motion path: its commands are its items, in drawing order. add
    /// appends a command and returns it, insert puts one at an index (0 to
    /// the number of commands).
    /// </summary>
    public partial class MotionPath
    {
        private IMotionCmdPath Add_000(MotionCommandPathType type, PointF[]? pts, MotionPathPointsType ptsType,
                                       bool bRelativeCoord) =>
            Make.Add<MotionCmdPath>(this, MotionCmdPath.Values(type, ptsType, bRelativeCoord)).WithPoints(pts);

        private void Insert_000(int index, MotionCommandPathType type, PointF[]? pts, MotionPathPointsType ptsType,
                                bool bRelativeCoord) =>
            Make.Insert<MotionCmdPath>(this, index, MotionCmdPath.Values(type, ptsType, bRelativeCoord)).WithPoints(pts);

        private void Clear_000() => Items.Clear();

        private void Remove_000(IMotionCmdPath? item) => Items.Remove<MotionCmdPath>(item, nameof(item));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);
    }

    /// <summary>
    /// One command of a motion path. Its points are a copy of its own both
    /// ways, kept beside the store (documents keep them as a list of points)
    /// and replaced whole by a write, which notes the points it replaces.
    /// </summary>
    public partial class MotionCmdPath : IDocumentState
    {
        private PointF[]? _points;

        internal static (string, object?)[] Values(MotionCommandPathType type, MotionPathPointsType pointsType, bool relative) =>
            new (string, object?)[] { ("CommandType", type), ("PointsType", pointsType), ("IsRelative", relative) };

        internal MotionCmdPath WithPoints(PointF[]? points)
        {
            Points_Set(points);
            return this;
        }

        private PointF[]? Points_Get() => (PointF[]?)_points?.Clone();

        private void Points_Set(PointF[]? value)
        {
            if (UndoLog.NotesStateOf(this))
            {
                PointF[]? before = _points;
                UndoLog.Note(this, () => _points = before); // replaced whole, never changed in place
            }
            _points = (PointF[]?)value?.Clone();
        }

        protected internal override void CopyStateTo(StandInObject copy) => ((MotionCmdPath)copy)._points = Points_Get();

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) =>
            _points == null ? null : writer.Values(_points.Select(point => (object?)point));

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            JsonArray points = ObjectGraphReader.List(state, path);
            var read = new List<PointF>();
            for (int k = 0; k < points.Count; k++)
            {
                if (reader.TryValue(points[k], $"{path}[{k}]", out object? point))
                    read.Add(point as PointF? ?? throw DocumentFile.Corrupt("the value is no point", $"{path}[{k}]"));
            }
            _points = read.ToArray();
        }
    }

    /// <summary>A property animation: a new one has an empty point collection of its own.</summary>
    public partial class PropertyEffect
    {
        private IPointCollection? Points_Get()
        {
            if (!PropertyStore.ContainsKey("Points"))
                SetProperty("Points", Make.New<PointCollection>(this));
            return GetProperty<IPointCollection>("Points");
        }
    }

    /// <summary>A point of a property animation: the time, value and formula it was made with.</summary>
    public partial class Point
    {
        private void Ctor_001(float time, object? value, string? formula)
        {
            SetProperty("Time", time);
            SetProperty("Value", value);
            SetProperty("Formula", formula);
        }
    }
}
