using System;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The iterable adapter's own body, over IEnumerable, which its generated entry point forwards to.</summary>
    public static unsafe partial class SiApiEnumerable
    {
        /// <summary>
        /// A new enumerator (GetEnumerator): 0 with its handle (IntPtr.Zero when
        /// the enumerable gives none) and runtime type id in *outEnumerator; -1
        /// with the Python error set.
        /// </summary>
        private static int Enumerate(string className, string member, IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(className, "GetEnumerator", JournalArg.Handle("handle", handle));
            try
            {
                var enumerable = (IEnumerable)Handles.Receiver(handle);
                *outEnumerator = PyObjectOutArg.Of(enumerable.GetEnumerator());
                return 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }
    }
}
