using System;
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
    /// </summary>
    public partial class Shape
    {
        /// <summary>The lock class of the shape's kind.</summary>
        private protected virtual Type LockClass => typeof(BaseShapeLock);

        private protected object TheLock() => LibraryCalls.Child(this, "ShapeLock", LockClass);

        private object ShapeLock_Get() => TheLock();
    }

    public partial class AutoShape
    {
        private protected override Type LockClass => typeof(AutoShapeLock);

        private object AutoShapeLock_Get() => TheLock();
    }

    public partial class Connector
    {
        private protected override Type LockClass => typeof(ConnectorLock);

        private object ConnectorLock_Get() => TheLock();
    }

    public partial class GraphicalObject
    {
        private protected override Type LockClass => typeof(GraphicalObjectLock);

        private object GraphicalObjectLock_Get() => TheLock();
    }

    public partial class GroupShape
    {
        private protected override Type LockClass => typeof(GroupShapeLock);

        private object GroupShapeLock_Get() => TheLock();
    }

    public partial class PictureFrame
    {
        private protected override Type LockClass => typeof(PictureFrameLock);

        private object PictureFrameLock_Get() => TheLock();
    }
}
