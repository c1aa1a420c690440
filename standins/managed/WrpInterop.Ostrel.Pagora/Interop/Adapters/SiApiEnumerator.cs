using System;
using System.Collections;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The iterator adapter's own body, over IEnumerator, which its generated
    /// entry point forwards to: a reading entry call (UndoLog.Read).
    /// </summary>
    public static unsafe partial class SiApiEnumerator
    {
        private const int Advanced = 0;
        private const int Ended = 1;
        private const int Failed = 2;

        /// <summary>
        /// Advances the enumerator (MoveNext): 0 with a new reference to the
        /// Python value of the current element in *outValue, 1 at the end, 2
        /// with the Python error set.
        /// </summary>
        private static int Advance(string className, IntPtr handle, IntPtr* outValue)
        {
            Journal.Write(className, "MoveNext", JournalArg.Handle("handle", handle));
            var call = (Handle: handle, OutValue: (IntPtr)outValue);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, IntPtr OutValue) call) =>
                    AdvanceNow(call.Handle, (IntPtr*)call.OutValue));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int AdvanceNow(IntPtr handle, IntPtr* outValue)
        {
            var enumerator = (IEnumerator)Handles.Receiver(handle);
            if (!enumerator.MoveNext())
                return Ended;
            IntPtr value = PyValues.WriteValue(enumerator.Current);
            if (value == IntPtr.Zero)
                return Failed;
            *outValue = value;
            return Advanced;
        }
    }
}
