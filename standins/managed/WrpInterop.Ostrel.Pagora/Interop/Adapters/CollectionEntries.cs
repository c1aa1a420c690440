using System;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The bodies that the collection adapters (collection, list, the two
    /// collection bases) share. Each adapter forwards its
    /// [UnmanagedCallersOnly] entry point here with its own name (for the
    /// journal) and the managed type its receivers have, e.g.
    ///     public static int SqContains(IntPtr handle, VariantArg* item) =&gt; CollectionEntries.Contains&lt;IList&gt;(Name, handle, item);
    /// Failures are raised in Python.
    /// </summary>
    internal static unsafe class CollectionEntries
    {
        /// <summary>1 when an equal item is present, else 0; failure is told by the Python error.</summary>
        public static int Contains<TCollection>(string className, IntPtr handle, VariantArg* item)
            where TCollection : class, IEnumerable
        {
            Journal.Write(className, "SqContains", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                return PyListRules.Contains(Receiver<TCollection>(handle), PyValues.ReadVariant(item)) ? 1 : 0;
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }

        /// <summary>The number of equal items; failure is told by the Python error.</summary>
        public static int CountOf<TCollection>(string className, IntPtr handle, VariantArg* item)
            where TCollection : class, IEnumerable
        {
            Journal.Write(className, "CountOf", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                return PyListRules.CountOf(Receiver<TCollection>(handle), PyValues.ReadVariant(item));
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }

        /// <summary>
        /// A managed collection over a Python object (CreateInstanceFromPyList and
        /// its kin). No adapter operation asks for one: the stand-in refuses with
        /// NotSupportedException raised in Python, e.g. "lists over Python
        /// sequences are made by the callers of the list callbacks".
        /// </summary>
        public static IntPtr RefuseInstance(string className, string entry, string parameter, IntPtr source, string what)
        {
            Journal.Write(className, entry, JournalArg.Pointer(parameter, (void*)source));
            PyCallbacks.RaiseInPython(new NotSupportedException(what + " are made by the callers of the list callbacks"));
            return IntPtr.Zero;
        }

        private static TCollection Receiver<TCollection>(IntPtr handle) where TCollection : class =>
            (TCollection)Handles.Require(handle);
    }
}
