using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>How many property names the process numbers for good (PropertyKey), which the names a document brings must leave as they were.</summary>
    public static class PropertyNamesFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int NumberedNames() => PropertyKey.NumberedCount;
    }
}
