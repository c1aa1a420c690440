using System;
using System.Collections;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The status results of the list entry points of the array, array-list
    /// and list adapters, as the native side reads them.
    /// </summary>
    internal static class ListStatus
    {
        public const int Done = 0;

        /// <summary>Pop from an empty list.</summary>
        public const int Empty = 1;

        public const int OutOfRange = 2;

        /// <summary>Failed, with the Python error set.</summary>
        public const int Failed = -1;
    }

    /// <summary>
    /// The list bodies that the array, array-list and list adapters share.
    /// TList is the type the adapter's receivers have (IList, or ArrayList for
    /// the array-list adapter), so a receiver of another type fails with the
    /// cast error that names the adapter's own type. The bodies with a class
    /// name write the journal line themselves; the others leave it to the
    /// entry point, whose lines differ between the adapters. Every body reports
    /// its failures to Python and then answers its failure value.
    /// </summary>
    internal static unsafe class ListEntries
    {
        /// <summary>0 with a new reference in *outItem, 2 when the index is out of range.</summary>
        public static int GetItem<TList>(string className, IntPtr handle, int index, IntPtr* outItem)
            where TList : class, IList
        {
            Journal.Write(className, "SqGetItem", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            try
            {
                IList list = Receiver<TList>(handle);
                if ((uint)index >= (uint)list.Count)
                    return OutOfRange;
                IntPtr item = PyValues.WriteValue(list[index]);
                if (item == IntPtr.Zero)
                    return Failed;
                *outItem = item;
                return Done;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        /// <summary>A new reference to the item at an index known to lie in range, or IntPtr.Zero with the error set.</summary>
        public static IntPtr GetItemNoCheck<TList>(string className, IntPtr handle, int index)
            where TList : class, IList
        {
            Journal.Write(className, "SqGetItemNoCheck", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            try
            {
                return PyValues.WriteValue(Receiver<TList>(handle)[index]);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>0 removed, 2 when the index is out of range.</summary>
        public static int RemoveAt<TList>(string className, IntPtr handle, int index)
            where TList : class, IList
        {
            Journal.Write(className, "RemoveAt", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            try
            {
                IList list = Receiver<TList>(handle);
                if ((uint)index >= (uint)list.Count)
                    return OutOfRange;
                list.RemoveAt(index);
                return Done;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        public static void Clear<TList>(string className, IntPtr handle)
            where TList : class, IList
        {
            Journal.Write(className, "Clear", JournalArg.Handle("handle", handle));
            try
            {
                Receiver<TList>(handle).Clear();
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        public static void Add<TList>(IntPtr handle, VariantArg* item)
            where TList : class, IList
        {
            try
            {
                Receiver<TList>(handle).Add(PyValues.ReadVariant(item));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>Inserts as Python's list.insert does: a negative index counts from the end, any index is clamped.</summary>
        public static void Insert<TList>(IntPtr handle, int index, VariantArg* item)
            where TList : class, IList
        {
            try
            {
                IList list = Receiver<TList>(handle);
                object? value = PyValues.ReadVariant(item);
                list.Insert(PyListRules.InsertionIndex(index, list.Count), value);
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>
        /// Removes and hands out an item as Python's list.pop does: the last one
        /// without an index (hasIndex 0), otherwise the one at the index, negative
        /// from the end. 0 with a new reference in *outItem, 1 the list is empty,
        /// 2 the index is out of range.
        /// </summary>
        public static int Pop<TList>(IntPtr handle, int hasIndex, int index, IntPtr* outItem)
            where TList : class, IList
        {
            IntPtr item = IntPtr.Zero;
            try
            {
                IList list = Receiver<TList>(handle);
                int count = list.Count;
                if (count == 0)
                    return Empty;
                int at = PyListRules.PopIndex(hasIndex, index, count);
                if (at < 0)
                    return OutOfRange;
                item = PyValues.WriteValue(list[at]);
                if (item == IntPtr.Zero)
                    return Failed;
                list.RemoveAt(at);
                *outItem = item;
                return Done;
            }
            catch (Exception error)
            {
                PyCallbacks.DecRef(item);
                return Reported.Failure(error, Failed);
            }
        }

        private static TList Receiver<TList>(IntPtr handle) where TList : class => (TList)Handles.Require(handle);
    }
}
