using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>Values crossing between proxies and the Python objects they stand in for.</summary>
    internal static unsafe class PyProxyValues
    {
        /// <summary>
        /// A new reference to the Python value of a .NET value, to hand to a
        /// callback that consumes it. A proxy gives its own Python object back.
        /// </summary>
        public static IntPtr NewReference(object? value)
        {
            if (value is IPyObjectProxy proxy)
            {
                IntPtr obj = proxy.PyObject;
                PyCallbacks.IncRef(obj);
                return obj;
            }
            IntPtr result = PyValues.WriteValue(value);
            PyProxyTables.Check(result == IntPtr.Zero);
            return result;
        }

        /// <summary>The .NET value of an item a callback converted; read (and copied) at once.</summary>
        public static object? Read(VariantArg* value) => PyValues.ReadVariant(value);

        /// <summary>
        /// Reads an item whose reference a callback handed out, then releases
        /// that reference, also when reading fails.
        /// </summary>
        public static object? ReadAndRelease(IntPtr item, VariantArg* value)
        {
            try
            {
                return PyValues.ReadVariant(value);
            }
            finally
            {
                PyCallbacks.DecRef(item);
            }
        }
    }
}
