using System;
using System.Collections;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The iterable adapter's own body, over IEnumerable, which its generated
    /// entry point forwards to: a reading entry call (UndoLog.Read).
    /// </summary>
    public static unsafe partial class SiApiEnumerable
    {
        /// <summary>
        /// A new enumerator (GetEnumerator): 0 with its handle (IntPtr.Zero when
        /// the enumerable gives none) and runtime type id in *outEnumerator; -1
        /// with the Python error set.
        /// </summary>
        private static int Enumerate(string className, IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(className, "GetEnumerator", JournalArg.Handle("handle", handle));
            var call = (Handle: handle, OutEnumerator: (IntPtr)outEnumerator);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, IntPtr OutEnumerator) call) =>
                {
                    var enumerable = (IEnumerable)Handles.Receiver(call.Handle);
                    *(PyObjectOutArg*)call.OutEnumerator = PyObjectOutArg.Of(enumerable.GetEnumerator());
                    return 0;
                });
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }
    }
}
