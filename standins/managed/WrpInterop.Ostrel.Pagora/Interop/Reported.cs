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
        public static void Failure(Exception error)
        {
            if (error is not PythonErrorPendingException)
                Raise(error);
        }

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

        /// <summary>
        /// Hands a managed exception to Python as a pending error, through the
        /// exception callback: a type name or message that cannot become a
        /// Python str (a lone surrogate that a caller passed and the message
        /// repeats) is handed over as null, which the callback shows as
        /// unknown, and the error of the failed conversion is replaced by the
        /// raised one.
        /// </summary>
        private static unsafe void Raise(Exception error)
        {
            if (PyCallbacks.Exception == null)
                return;
            IntPtr typeName = PyCallbacks.NewPyStr(error.GetType().FullName ?? error.GetType().Name);
            IntPtr message = PyCallbacks.NewPyStr(error.Message ?? string.Empty);
            PyCallbacks.Exception(typeName, message);
        }
    }
}
