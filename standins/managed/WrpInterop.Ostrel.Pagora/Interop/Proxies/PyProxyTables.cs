using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The callback tables through which managed proxies drive Python objects
    /// (iterator, collection, list, sequence and raw-stream callbacks): their
    /// entries are generated from api/callbacks.toml. Status results: 0
    /// success, -1 (or the entry's error value) with the Python error pending.
    /// </summary>
    internal static unsafe partial class PyProxyTables
    {
        /// <summary>Throws when a callback reported a failure: its Python error is pending.</summary>
        public static void Check(bool failed)
        {
            if (failed)
                throw new PythonErrorPendingException();
        }
    }
}
