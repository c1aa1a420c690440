using System;
using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A group's frame is the bounds of its members (GroupFrames), whatever
    /// is added to, moved in or removed from it; an empty group keeps the
    /// frame it was given. Moving the group moves its members, and sizing it
    /// scales them from its top left corner.
    /// </summary>
    public partial class GroupShape
    {
        private float X_Get() => GroupFrames.Bounds(this)?.X ?? GetProperty<float>("X");

        private float Y_Get() => GroupFrames.Bounds(this)?.Y ?? GetProperty<float>("Y");

        private float Width_Get() => GroupFrames.Bounds(this)?.Width ?? GetProperty<float>("Width");

        private float Height_Get() => GroupFrames.Bounds(this)?.Height ?? GetProperty<float>("Height");

        private void X_Set(float value) => GroupFrames.Place(this, "X", value);

        private void Y_Set(float value) => GroupFrames.Place(this, "Y", value);

        private void Width_Set(float value) => GroupFrames.Place(this, "Width", value);

        private void Height_Set(float value) => GroupFrames.Place(this, "Height", value);

        private void Frame_Set(IShapeFrame? value)
        {
            ShapeFrame frame = ShapeFrames.Checked(value);
            foreach (string name in GroupFrames.Sides)
                GroupFrames.Place(this, name, frame.GetProperty<float>(name));
            ShapeFrames.Apply(this, frame, ShapeFrames.Turns);
        }
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;

    /// <summary>
    /// The bounds of a group's members: the union of the frames of every
    /// shape under it that is not a group, found without recursion however
    /// deep groups nest (a nested group without members adds nothing).
    /// </summary>
    internal static class GroupFrames
    {
        public static readonly string[] Sides = { "X", "Y", "Width", "Height" };

        /// <summary>The bounds of the members of `group`, null when it has none.</summary>
        public static RectangleF? Bounds(GroupShape group)
        {
            RectangleF? bounds = null;
            foreach (Shape member in Members(group))
            {
                var frame = new RectangleF(member.GetProperty<float>("X"), member.GetProperty<float>("Y"),
                                           member.GetProperty<float>("Width"), member.GetProperty<float>("Height"));
                bounds = bounds is RectangleF known ? RectangleF.Union(known, frame) : frame;
            }
            return bounds;
        }

        /// <summary>
        /// Sets side `name` of the group's frame: its members move by the
        /// change of X or Y, and scale from the group's left or top edge by
        /// the change of Width or Height; the group keeps the value as its own.
        /// </summary>
        public static void Place(GroupShape group, string name, float value)
        {
            if (Bounds(group) is RectangleF bounds)
            {
                (string position, string size, float start, float extent) = name is "X" or "Width"
                    ? ("X", "Width", bounds.X, bounds.Width)
                    : ("Y", "Height", bounds.Y, bounds.Height);
                bool moves = name == position;
                float factor = moves || extent == 0 ? 1 : value / extent;
                float shift = moves ? value - start : 0;
                foreach (Shape member in Members(group))
                {
                    float at = member.GetProperty<float>(position);
                    member.SetProperty(position, start + shift + (at - start) * factor);
                    member.SetProperty(size, member.GetProperty<float>(size) * factor);
                }
            }
            group.SetProperty(name, value);
        }

        /// <summary>Every shape under `group` that is not a group, each once, without recursion.</summary>
        private static IEnumerable<Shape> Members(GroupShape group)
        {
            var pending = new Stack<GroupShape>();
            var seen = new HashSet<GroupShape>(ReferenceEqualityComparer.Instance) { group };
            pending.Push(group);
            while (pending.TryPop(out GroupShape? current))
            {
                if (LibraryCalls.Kept<ShapeCollection>(current, "Shapes") is not ShapeCollection shapes)
                    continue;
                foreach (Shape member in shapes.Items.OfType<Shape>())
                {
                    if (member is not GroupShape inner)
                        yield return member;
                    else if (seen.Add(inner))
                        pending.Push(inner);
                }
            }
        }
    }
}
