using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The entry points of the iterable adapter, over IEnumerable.</summary>
    public static unsafe partial class SiApiEnumerable
    {
        /// <summary>
        /// A new enumerator: 0 with its handle (IntPtr.Zero when the enumerable
        /// gives none) and runtime type id in *outEnumerator; -1 with the Python error set.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetEnumerator(IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(Name, nameof(GetEnumerator), JournalArg.Handle("handle", handle));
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
