using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests what four checks have read in this process (StandIn/Visits,
    /// counted with OSTREL_TEST_STANDIN_VISITS set): a JSON text
    /// {"loopCheck": n, "ownerHolds": n, "topWalk": n, "closeVisit": n}.
    /// </summary>
    public static class VisitsFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Report() => JsonReport.Of(static () => new
        {
            loopCheck = Visits.LoopChecked,
            ownerHolds = Visits.OwnerHoldsChecked,
            topWalk = Visits.TopWalked,
            closeVisit = Visits.CloseVisited,
        });
    }
}
