using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests what the calling thread's undo log keeps between calls
    /// (StandIn/UndoLog): a JSON text {"steps": n, "room": n, "held": n}, the
    /// steps noted, the steps it has room for, and the decks held busy.
    /// </summary>
    public static class UndoLogFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Report() => JsonReport.Of(static () =>
        {
            (int steps, int room, int held) = UndoLog.Kept;
            return new { steps, room, held };
        });
    }
}
