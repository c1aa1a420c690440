using System;
using Ostrel.WrpGen.Interop.StandIn;
using SmartArtDiagram = Ostrel.Pagora.SmartArt.SmartArt;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A diagram of an old document. Converting it makes a new SmartArt
    /// diagram (a new one's nodes) or an empty group shape that takes its
    /// place in the shape collection, its frame and its name; the legacy
    /// diagram leaves the collection.
    /// </summary>
    public partial class LegacyDiagram
    {
        private SmartArt.ISmartArt ConvertToSmartArt_000() => Replaced<SmartArtDiagram>();

        private IGroupShape ConvertToGroupShape_000() => Replaced<GroupShape>();

        private T Replaced<T>() where T : Shape
        {
            var shapes = Owner as ShapeCollection ??
                         throw new InvalidOperationException("The legacy diagram is in no shape collection.");
            int index = shapes.Items.IndexOf(this);
            (string, object?)[] values = ShapeCollection.Placed(
                GetProperty<float>("X"), GetProperty<float>("Y"), GetProperty<float>("Width"), GetProperty<float>("Height"),
                ("Rotation", GetProperty<float>("Rotation")));
            T made = Make.Insert<T>(shapes, index, GetProperty<string>("Name") is string name ? [.. values, ("Name", name)] : values);
            shapes.Items.TryRemove(this);
            return made;
        }
    }
}
