using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// How an entry point whose failures go to Python ends when its body
    /// throws: the exception is raised in Python (a Python error a callback
    /// left pending stays as it is) and the entry answers its failure value.
    /// Neither form allocates: a catch block ends in Failure (with the failure
    /// value, or alone in an entry without a result), and Call takes
    /// its state by value and a static lambda, e.g.
    ///     catch (Exception error) { return Reported.Failure(error, IntPtr.Zero); }
    ///     public static IntPtr NewHandleTo(IntPtr handle) =&gt;
    ///         Reported.Call(handle, static handle =&gt; Handles.New(Handles.Require(handle)), IntPtr.Zero);
    /// </summary>
    internal static class Reported
    {
        public static T Failure<T>(Exception error, T failure)
        {
            Failure(error);
            return failure;
        }

        /// <summary>The end of a failed entry point without a result.</summary>
        public static void Failure(Exception error) => PyValues.Report(error);

        public static T Call<TState, T>(TState state, Func<TState, T> body, T failure)
        {
            try
            {
                return body(state);
            }
            catch (Exception error)
            {
                return Failure(error, failure);
            }
        }
    }
}
