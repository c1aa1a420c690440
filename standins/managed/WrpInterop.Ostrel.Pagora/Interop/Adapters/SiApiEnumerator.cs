using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The entry points of the iterator adapter, over IEnumerator.</summary>
    public static unsafe partial class SiApiEnumerator
    {
        private const int Advanced = 0;
        private const int Ended = 1;
        private const int Failed = 2;

        /// <summary>
        /// Advances the enumerator: 0 with a new reference to the Python value of
        /// the current element in *outValue, 1 at the end, 2 with the Python error set.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int MoveNext(IntPtr handle, IntPtr* outValue)
        {
            Journal.Write(Name, nameof(MoveNext), JournalArg.Handle("handle", handle));
            try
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
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }
    }
}
