using System;
using System.Collections;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The bodies that the collection adapters (collection, list, the two
    /// collection bases, and for counting and refusing also array, array list
    /// and iterable) share. Each adapter's generated entry point forwards here
    /// with its own name (for the journal) and the managed type its receivers
    /// have (api/adapters.toml), e.g.
    ///     public static int SqContains(IntPtr handle, VariantArg* item) =&gt; CollectionEntries.Contains&lt;IList&gt;(Name, handle, item);
    /// Each body reads: the searches run as reading entry calls
    /// (UndoLog.BeginRead), which hold nothing a busy text would name them
    /// by, and the count in no call. Failures are raised in Python.
    /// </summary>
    internal static unsafe class CollectionEntries
    {
        /// <summary>
        /// The item count; -1 with the Python error set. A list's length,
        /// the generic wrappers' too, is asked in no call of its own: it
        /// writes nothing, a deck's list runs no code for it, and what a
        /// Python-backed one runs makes calls of its own; a closed deck's list
        /// refuses it as a new entry (Handles.Counted).
        /// </summary>
        public static int Count<TCollection>(string className, IntPtr handle)
            where TCollection : class, ICollection
        {
            Journal.Write(className, "SqLength", JournalArg.Handle("handle", handle));
            try
            {
                return ((TCollection)Handles.Counted(handle)).Count;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        /// <summary>1 when an equal item is present, else 0; failure is told by the Python error.</summary>
        public static int Contains<TCollection>(string className, IntPtr handle, VariantArg* item)
            where TCollection : class, IEnumerable
        {
            Journal.Write(className, "SqContains", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                UndoLog.Reading read = UndoLog.BeginRead();
                try
                {
                    bool found = PyListRules.Contains((TCollection)read.Receiver(handle), PyValues.ReadVariant(item));
                    read.End();
                    return found ? 1 : 0;
                }
                catch
                {
                    read.Fail();
                    throw;
                }
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>The number of equal items; failure is told by the Python error.</summary>
        public static int CountOf<TCollection>(string className, IntPtr handle, VariantArg* item)
            where TCollection : class, IEnumerable
        {
            Journal.Write(className, "CountOf", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                UndoLog.Reading read = UndoLog.BeginRead();
                try
                {
                    int matches = PyListRules.CountOf((TCollection)read.Receiver(handle), PyValues.ReadVariant(item));
                    read.End();
                    return matches;
                }
                catch
                {
                    read.Fail();
                    throw;
                }
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>
        /// A managed collection over a Python object (CreateInstanceFromPyList and
        /// its kin). No adapter operation asks for one: the stand-in refuses with
        /// NotSupportedException raised in Python, e.g. "lists over Python
        /// sequences are made by the callers of the list callbacks".
        /// </summary>
        public static IntPtr RefuseInstance(string className, string entry, string parameter, IntPtr source, string what) =>
            Refuse(className, entry, parameter, source, what + " are made by the callers of the list callbacks");

        /// <summary>The refusal itself, with its whole message: NotSupportedException raised in Python, IntPtr.Zero.</summary>
        public static IntPtr Refuse(string className, string entry, string parameter, IntPtr source, string message)
        {
            Journal.Write(className, entry, JournalArg.Pointer(parameter, (void*)source));
            return Reported.Failure(new NotSupportedException(message), IntPtr.Zero);
        }
    }
}
