using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The shell of an entry point whose failures go to Python: the body runs,
    /// and an exception it throws is raised in Python (one already pending
    /// stays as it is) and the entry answers its failure value, e.g.
    ///     public static IntPtr NewHandleTo(IntPtr handle) =&gt; Reported.Call(() =&gt; Handles.New(Handles.Require(handle)), IntPtr.Zero);
    /// </summary>
    internal static class Reported
    {
        public static T Call<T>(Func<T> body, T failure)
        {
            try
            {
                return body();
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return failure;
            }
        }
    }
}
