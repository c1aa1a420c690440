using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests an entry call that has written a deck and waits in Python
    /// code, as a member that calls back into Python after it wrote would:
    /// Deck gives a new presentation, and Write runs a call Python would name
    /// `write` (UndoLog.Run) that sets the deck's title, then calls `inside`
    /// (a ctypes function) before it returns, so that the deck is busy with
    /// the call's write while `inside` runs, and any other thread meanwhile
    /// (UndoLog.Busy).
    /// </summary>
    public static unsafe class BusyDecksFixture
    {
        private static Presentation? s_deck;

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Deck() => Reported.Call(0, static _ => PyValues.WriteValue(s_deck = Presentation.New()), IntPtr.Zero);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Write(IntPtr inside) => Reported.Call(inside, static inside =>
        {
            UndoLog.Run("write", ref inside, static (ref IntPtr inside) =>
            {
                Presentation deck = s_deck ?? throw new InvalidOperationException("no deck: call Deck first");
                UndoLog.Given(deck);
                LibraryCalls.Child<DocumentProperties>(deck, "DocumentProperties").SetProperty("Title", "written");
                ((delegate* unmanaged[Cdecl]<void>)inside)();
            });
            return 1;
        }, 0);
    }
}
