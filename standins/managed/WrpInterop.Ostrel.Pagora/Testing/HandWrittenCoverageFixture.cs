using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text.Json;
using Ostrel.WrpGen.Interop;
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
        public static IntPtr Report()
        {
            try
            {
                HandWrittenCoverage.Report report = HandWrittenCoverage.Take();
                return PyValues.WriteValue(JsonSerializer.Serialize(new { unreached = report.Unreached, atDefault = report.AtDefault }));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }
}
