using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The runtime type id handed to native code beside a handle: stable for the
    /// life of the process for one managed type.
    /// </summary>
    internal static class TypeIds
    {
        public static long Of(object? obj) => obj == null ? 0 : obj.GetType().TypeHandle.Value.ToInt64();
    }
}
