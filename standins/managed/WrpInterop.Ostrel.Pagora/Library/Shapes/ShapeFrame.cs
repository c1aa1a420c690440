using System;
using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Where a shape stands: position, size, rotation and the two flips, in
    /// its store. A frame is a value: copies and frames of the same values
    /// are equal (Equals, ==, equals), and a shape's frame is a new one at
    /// every read (ShapeFrames).
    /// </summary>
    public partial class ShapeFrame
    {
        private void Ctor_000(float x, float y, float width, float height, NullableBool flipH, NullableBool flipV,
                              float rotationAngle) =>
            ShapeFrames.Store(this, x, y, width, height, rotationAngle, flipH, flipV);

        private float X => GetProperty<float>("X");

        private float Y => GetProperty<float>("Y");

        private float Width => GetProperty<float>("Width");

        private float Height => GetProperty<float>("Height");

        private float CenterX_Get() => X + Width / 2;

        private float CenterY_Get() => Y + Height / 2;

        private RectangleF Rectangle_Get() => new(X, Y, Width, Height);

        private object Clone_000() => Make.Clone(this);

        private IShapeFrame CloneT_000() => Make.Clone(this);

        private bool Equals_000(ShapeFrame? value) => Equals(value);

        public override bool Equals(object? obj) =>
            obj is ShapeFrame other && Values().Equals(other.Values());

        public override int GetHashCode() => Values().GetHashCode();

        private (float, float, float, float, float, NullableBool, NullableBool) Values() =>
            (X, Y, Width, Height, GetProperty<float>("Rotation"), GetProperty<NullableBool>("FlipH"),
             GetProperty<NullableBool>("FlipV"));
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;

    /// <summary>
    /// The frame of an object that keeps its place in its own store (a
    /// shape, an ActiveX control): read as a new ShapeFrame of the stored
    /// values, written back value by value.
    /// </summary>
    internal static class ShapeFrames
    {
        private static readonly string[] s_names = { "X", "Y", "Width", "Height", "Rotation", "FlipH", "FlipV" };

        /// <summary>The values of a frame that say how it is turned, not where it stands.</summary>
        public static readonly string[] Turns = { "Rotation", "FlipH", "FlipV" };

        /// <summary>
        /// A new frame of the values `holder` answers (through its getters, so
        /// a group answers its members' bounds; a flip never set reads NOT_DEFINED).
        /// </summary>
        public static ShapeFrame Of(StandInObject holder) =>
            Make.New<ShapeFrame>(null, ("X", Side(holder, "X")), ("Y", Side(holder, "Y")),
                                 ("Width", Side(holder, "Width")), ("Height", Side(holder, "Height")),
                                 ("Rotation", holder.GetProperty<float>("Rotation")),
                                 ("FlipH", Flip(holder, "FlipH")), ("FlipV", Flip(holder, "FlipV")));

        /// <summary>Stores the values of `frame` in `holder` (those named, all when none are); a missing frame is refused before anything changes.</summary>
        public static void Apply(StandInObject holder, IShapeFrame? frame, string[]? names = null)
        {
            ShapeFrame source = Checked(frame);
            foreach (string name in names ?? s_names)
                holder.SetProperty(name, Properties.Read(source, name, concrete: null));
        }

        /// <summary>`frame` as a frame the stand-in made; ArgumentNullException or ArgumentException otherwise.</summary>
        public static ShapeFrame Checked(IShapeFrame? frame) =>
            frame as ShapeFrame ??
            throw (frame == null
                ? new ArgumentNullException(nameof(frame), "The frame is missing.")
                : new ArgumentException($"The stand-in takes only frames it made, not {Nouns.WithArticle(frame.GetType())}.", nameof(frame)));

        private static float Side(StandInObject holder, string name) => LibraryCalls.Get(holder, name) as float? ?? 0;

        /// <summary>Sets side `name` (X, Y, Width or Height) of a shape's frame as its setter does: a group moves or scales its members.</summary>
        public static void Place(StandInObject shape, string name, float value)
        {
            if (shape is GroupShape group)
                GroupFrames.Place(group, name, value);
            else
                shape.SetProperty(name, value);
        }

        public static void Store(StandInObject holder, float x, float y, float width, float height, float rotation,
                                 NullableBool flipH, NullableBool flipV)
        {
            holder.SetProperty("X", x);
            holder.SetProperty("Y", y);
            holder.SetProperty("Width", width);
            holder.SetProperty("Height", height);
            holder.SetProperty("Rotation", rotation);
            holder.SetProperty("FlipH", flipH);
            holder.SetProperty("FlipV", flipV);
        }

        private static NullableBool Flip(StandInObject holder, string name) =>
            holder.PropertyStore.TryGetValue(name, out object? value) && value is NullableBool flip
                ? flip
                : NullableBool.NOT_DEFINED;
    }
}
