using System.Linq;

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
}
