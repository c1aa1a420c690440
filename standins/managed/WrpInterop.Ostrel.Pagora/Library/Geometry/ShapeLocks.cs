using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Every lock kind: its flags are booleans in the property store (false
    /// until set); no_locks is true while none of them is set.
    /// </summary>
    public partial class BaseShapeLock
    {
        private bool NoLocks_Get() => !PropertyStore.Values.OfType<bool>().Any(flag => flag);
    }

    /// <summary>
    /// A shape has one lock, of its kind's lock class, kept under ShapeLock:
    /// shape_lock and the kind's own lock property (auto_shape_lock,
    /// connector_lock, graphical_object_lock, group_shape_lock,
    /// picture_frame_lock) read that one object, whatever wrapper the read
    /// arrives on, so a flag set through one reads back through the other.
    /// (Each getter serves only the kinds whose entries have its property.)
    /// </summary>
    public partial class Shape
    {
        private object ShapeLock_Get() => TheLock();

        private object AutoShapeLock_Get() => TheLock();

        private object ConnectorLock_Get() => TheLock();

        private object GraphicalObjectLock_Get() => TheLock();

        private object GroupShapeLock_Get() => TheLock();

        private object PictureFrameLock_Get() => TheLock();

        private StandInObject TheLock() => LibraryCalls.Child(this, "ShapeLock", this switch
        {
            AutoShape => typeof(AutoShapeLock),
            Connector => typeof(ConnectorLock),
            PictureFrame => typeof(PictureFrameLock),
            GroupShape => typeof(GroupShapeLock),
            GraphicalObject => typeof(GraphicalObjectLock),
            _ => typeof(BaseShapeLock),
        });
    }
}
