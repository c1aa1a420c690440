using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Threading.Tasks;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Python collections handed over as they are (a VariantArg of kind 2
    /// whose value is the Python object), driven through the managed proxies.
    /// Views: 0 a list as PyListProxy, 1 a sequence as PySequenceProxy, 2 an
    /// iterable as PyEnumerableProxy, 3 an iterator as PyEnumeratorProxy. The
    /// proxy is released when the entry point returns. Failures leave a Python
    /// error pending and give IntPtr.Zero (or -1).
    /// </summary>
    public static unsafe partial class StreamFixture
    {
        /// <summary>The items as a new str "Type:value,Type:value,...", enumerated with foreach.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr JoinPyItems(VariantArg* obj, int view)
        {
            Journal.Write(Name, nameof(JoinPyItems), JournalArg.Variant("obj", obj), JournalArg.Int("view", view));
            return WithView(obj, view, items =>
            {
                var parts = new List<string>();
                foreach (object? item in Enumerate(items))
                    parts.Add(Describe(item));
                return PyCallbacks.NewPyStr(string.Join(",", parts));
            });
        }

        /// <summary>The item count: Count for lists and sequences, an enumeration otherwise; -1 on failure.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountPyItems(VariantArg* obj, int view)
        {
            Journal.Write(Name, nameof(CountPyItems), JournalArg.Variant("obj", obj), JournalArg.Int("view", view));
            int count = -1;
            WithView(obj, view, items =>
            {
                if (items is ICollection collection)
                {
                    count = collection.Count;
                }
                else
                {
                    count = 0;
                    foreach (object? _ in Enumerate(items))
                        count++;
                }
                return IntPtr.Zero;
            });
            return count;
        }

        /// <summary>
        /// One IList member of a list (view 0) or sequence (view 1) proxy, the
        /// result as a new Python value: 0 Add(value) the index; 1
        /// Insert(index, value); 2 this[index] = value; 3 this[index]; 4
        /// RemoveAt(index); 5 Remove(value); 6 Clear(); 7 Contains(value); 8
        /// IndexOf(value); 9 Count. Members without a result give None. The
        /// value is an Object-typed argument.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr PyListOperation(VariantArg* obj, int view, int op, int index, VariantArg* value)
        {
            Journal.Write(Name, nameof(PyListOperation), JournalArg.Variant("obj", obj), JournalArg.Int("view", view),
                          JournalArg.Int("op", op), JournalArg.Int("index", index));
            return WithView(obj, view, items =>
            {
                var list = (IList)items;
                object? result = null;
                switch (op)
                {
                    case 0:
                        result = list.Add(PyValues.ReadVariant(value));
                        break;
                    case 1:
                        list.Insert(index, PyValues.ReadVariant(value));
                        break;
                    case 2:
                        list[index] = PyValues.ReadVariant(value);
                        break;
                    case 3:
                        result = list[index];
                        break;
                    case 4:
                        list.RemoveAt(index);
                        break;
                    case 5:
                        list.Remove(PyValues.ReadVariant(value));
                        break;
                    case 6:
                        list.Clear();
                        break;
                    case 7:
                        result = list.Contains(PyValues.ReadVariant(value));
                        break;
                    case 8:
                        result = list.IndexOf(PyValues.ReadVariant(value));
                        break;
                    case 9:
                        result = list.Count;
                        break;
                    default:
                        throw new ArgumentOutOfRangeException(nameof(op));
                }
                return PyProxyValues.NewReference(result);
            });
        }

        /// <summary>
        /// A new Python list [0, 1, ..., count-1] filled slot by slot through
        /// the fast-list callbacks (the 64-bit form when longForm is not 0).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewPyRangeList(long count, int longForm)
        {
            Journal.Write(Name, nameof(NewPyRangeList), JournalArg.Long("count", count), JournalArg.Int("longForm", longForm));
            IntPtr list = IntPtr.Zero;
            try
            {
                IntPtr* items = longForm != 0
                    ? PyProxyTables.CreateFastLongList(count, &list)
                    : PyProxyTables.CreateFastList(checked((int)count), &list);
                PyProxyTables.Check(items == null);
                int filled = 0;
                try
                {
                    for (; filled < count; filled++)
                        PyProxyTables.SetFastItem(items, filled, PyProxyValues.NewReference(filled));
                }
                finally
                {
                    // A list must never reach Python with empty slots.
                    for (int rest = filled; rest < count; rest++)
                        PyProxyTables.SetFastItem(items, rest, PyProxyValues.NewReference(null));
                }
                IntPtr made = list;
                list = IntPtr.Zero;
                return made;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
            finally
            {
                if (list != IntPtr.Zero)
                    PyCallbacks.DecRef(list);
            }
        }

        /// <summary>The UTF-16 text of a str read through the text callback, as a new str "count|text".</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Utf16Of(IntPtr text)
        {
            Journal.Write(Name, nameof(Utf16Of));
            try
            {
                IntPtr bytes = IntPtr.Zero;
                int count = 0;
                char* units = null;
                PyProxyTables.Check(PyProxyTables.GetUnicodeBytes(text, &bytes, &count, &units) == 0);
                string copy;
                try
                {
                    copy = new string(units, 0, count);
                }
                finally
                {
                    PyCallbacks.DecRef(bytes);
                }
                return PyCallbacks.NewPyStr(count.ToString(CultureInfo.InvariantCulture) + "|" + copy);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>
        /// A list proxy used on another thread: mode 0 asks its Count there
        /// (refused: -1 with the error raised); mode 1 disposes it there, which
        /// leaves the reference unreleased instead of calling Python off the
        /// thread (0).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int UsePyListElsewhere(VariantArg* obj, int mode)
        {
            Journal.Write(Name, nameof(UsePyListElsewhere), JournalArg.Variant("obj", obj), JournalArg.Int("mode", mode));
            PyListProxy? proxy = null;
            try
            {
                proxy = new PyListProxy(obj->Value);
                PyListProxy used = proxy;
                if (mode == 0)
                    return Task.Run(() => used.Count).GetAwaiter().GetResult();
                Task.Run(used.Dispose).GetAwaiter().GetResult();
                return 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
            finally
            {
                proxy?.Dispose();
            }
        }

        private static IntPtr WithView(VariantArg* obj, int view, Func<object, IntPtr> operation)
        {
            IDisposable? proxy = null;
            try
            {
                if (obj->Kind != PyCollectionArg.PythonObject)
                    throw new ArgumentException($"not a Python object: kind {obj->Kind}");
                proxy = view switch
                {
                    0 => new PyListProxy(obj->Value),
                    1 => new PySequenceProxy(obj->Value),
                    2 => new PyEnumerableProxy(obj->Value),
                    3 => new PyEnumeratorProxy(obj->Value),
                    _ => throw new ArgumentOutOfRangeException(nameof(view)),
                };
                return operation(proxy);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
            finally
            {
                proxy?.Dispose();
            }
        }

        /// <summary>The items of an enumerable (foreach, which disposes its enumerator) or of an enumerator.</summary>
        private static IEnumerable<object?> Enumerate(object items)
        {
            if (items is IEnumerator enumerator)
            {
                while (enumerator.MoveNext())
                    yield return enumerator.Current;
                yield break;
            }
            foreach (object? item in (IEnumerable)items)
                yield return item;
        }

        private static string Describe(object? item) => item switch
        {
            null => "None",
            byte[] bytes => "Byte[]:" + Convert.ToHexString(bytes),
            IFormattable formattable => item.GetType().Name + ":" + formattable.ToString(null, CultureInfo.InvariantCulture),
            _ => item.GetType().Name + ":" + item,
        };
    }
}
