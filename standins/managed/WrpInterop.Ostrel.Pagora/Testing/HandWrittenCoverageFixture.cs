using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests what the hand-written methods cover (HandWrittenCoverage):
    /// a JSON text {"unreached": [...], "atDefault": [...]}.
    /// </summary>
    public static class HandWrittenCoverageFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Report() => JsonReport.Of(static () =>
        {
            HandWrittenCoverage.Report report = HandWrittenCoverage.Take();
            return new { unreached = report.Unreached, atDefault = report.AtDefault };
        });
    }
}
