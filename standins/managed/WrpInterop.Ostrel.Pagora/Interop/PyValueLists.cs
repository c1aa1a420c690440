using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Python lists and tuples as Object values. A list or tuple handed over
    /// is copied, item by item (each read as an Object value, nested lists
    /// and tuples too), into a new object[] during the call; the Python
    /// object is released at once and never kept. An object[] result becomes
    /// a new Python list. Nesting is limited, and a list that contains itself
    /// is refused, so no value can make the reading recurse without end.
    /// </summary>
    internal static unsafe class PyValueLists
    {
        /// <summary>The deepest nesting of lists and tuples read or written.</summary>
        public const int MaxNesting = 64;

        [ThreadStatic]
        private static List<IntPtr>? t_reading; // the lists and tuples being read on this thread, outermost first

        [ThreadStatic]
        private static int t_writing;

        /// <summary>The items of the list or tuple behind `proxy` (which this disposes), as a new object[].</summary>
        public static object?[] Read<TProxy>(TProxy proxy, IntPtr obj) where TProxy : IList, IDisposable
        {
            using (proxy)
            {
                List<IntPtr> path = t_reading ??= new List<IntPtr>();
                if (path.Contains(obj))
                    throw new ArgumentException("A list or tuple that contains itself cannot be an Object value.");
                if (path.Count >= MaxNesting)
                    throw new ArgumentException($"Lists and tuples nested more than {MaxNesting} deep cannot be Object values.");
                path.Add(obj);
                try
                {
                    int count = proxy.Count;
                    var items = new object?[count];
                    for (int k = 0; k < count; k++)
                        items[k] = proxy[k];
                    return items;
                }
                finally
                {
                    path.RemoveAt(path.Count - 1);
                }
            }
        }

        /// <summary>A new Python list of the items' Python values, or IntPtr.Zero with the Python error set.</summary>
        public static IntPtr Write(object?[] items)
        {
            if (t_writing >= MaxNesting)
            {
                return Reported.Failure(new ArgumentException($"Arrays nested more than {MaxNesting} deep cannot become Python lists."),
                                        IntPtr.Zero);
            }
            IntPtr list = IntPtr.Zero;
            IntPtr* slots = PyProxyTables.CreateFastList(items.Length, &list);
            if (slots == null)
                return IntPtr.Zero;
            int filled = 0;
            t_writing++;
            try
            {
                for (; filled < items.Length; filled++)
                {
                    IntPtr value = PyValues.WriteValue(items[filled]);
                    if (value == IntPtr.Zero)
                        break;
                    PyProxyTables.SetFastItem(slots, filled, value);
                }
            }
            finally
            {
                t_writing--;
                if (filled < items.Length)
                {
                    // A list must never reach Python with empty slots, even to be released.
                    for (int rest = filled; rest < items.Length; rest++)
                        PyProxyTables.SetFastItem(slots, rest, PyValues.WriteValue(null));
                    PyCallbacks.DecRef(list);
                    list = IntPtr.Zero;
                }
            }
            return list;
        }
    }
}
