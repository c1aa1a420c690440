using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The callback tables through which managed proxies drive Python objects:
    /// tables 4 to 8 of those ExchangeHost.SetPyStaticCallbacks received
    /// (iterator, collection, list, sequence and raw-stream callbacks). Status
    /// results: 0 success, -1 (or the entry's error value) with the Python
    /// error pending.
    /// </summary>
    internal static unsafe class PyProxyTables
    {
        private const int IterTable = 4;
        private const int CollectionTable = 5;
        private const int ListTable = 6;
        private const int SequenceTable = 7;
        private const int RawStreamTable = 8;

        private static readonly string[] s_tableNames = { "iterator", "collection", "list", "sequence", "raw-stream" };

        // Iterator: 0 an item (its reference in *item, to be released after reading *value), 1 exhausted, 2 error.
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr*, VariantArg*, int> IterNext =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr*, VariantArg*, int>)Entry(IterTable, 0);

        // Collection: lengths (-1 error), list removal and clearing, iterators, fast lists, UTF-16 text.
        public static delegate* unmanaged[Cdecl]<IntPtr, int> ListLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(CollectionTable, 0);

        public static delegate* unmanaged[Cdecl]<IntPtr, long> ListLongLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, long>)Entry(CollectionTable, 1);

        /// <summary>0; -2 IndexError; -1 other error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, int, int> RemoveAt =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, int>)Entry(CollectionTable, 2);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> Clear =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(CollectionTable, 3);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> SequenceLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(CollectionTable, 4);

        public static delegate* unmanaged[Cdecl]<IntPtr, long> SequenceLongLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, long>)Entry(CollectionTable, 5);

        /// <summary>A new iterator reference, or IntPtr.Zero with the error pending.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr> GetEnumerator =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr>)Entry(CollectionTable, 6);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> ObjectLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(CollectionTable, 7);

        /// <summary>The item array of a new list of count empty slots (the list in *list), or null with the error pending.</summary>
        public static delegate* unmanaged[Cdecl]<int, IntPtr*, IntPtr*> CreateFastList =>
            (delegate* unmanaged[Cdecl]<int, IntPtr*, IntPtr*>)Entry(CollectionTable, 8);

        public static delegate* unmanaged[Cdecl]<long, IntPtr*, IntPtr*> CreateFastLongList =>
            (delegate* unmanaged[Cdecl]<long, IntPtr*, IntPtr*>)Entry(CollectionTable, 9);

        /// <summary>1 with the bytes object (to release), the unit count and the first unit; 0 with the error pending.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr*, int*, char**, int> GetUnicodeBytes =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr*, int*, char**, int>)Entry(CollectionTable, 10);

        // List: value references are handed over and consumed.
        public static delegate* unmanaged[Cdecl]<IntPtr, int, VariantArg*, int> ListGetItem =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, VariantArg*, int>)Entry(ListTable, 0);

        public static delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr, int> ListSetItem =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr, int>)Entry(ListTable, 1);

        /// <summary>The length after the append; -1 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> ListAdd =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(ListTable, 2);

        public static delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr, int> ListInsert =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr, int>)Entry(ListTable, 3);

        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> ListRemove =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(ListTable, 4);

        /// <summary>1 present, 0 absent, -1 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> ListContains =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(ListTable, 5);

        /// <summary>The index; -1 absent; -2 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> ListIndexOf =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(ListTable, 6);

        public static delegate* unmanaged[Cdecl]<IntPtr*, int, IntPtr, void> SetFastItem =>
            (delegate* unmanaged[Cdecl]<IntPtr*, int, IntPtr, void>)Entry(ListTable, 7);

        // Sequence: 0 with the item's reference in *item (released after reading *value); -2 IndexError; -1 error.
        public static delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr*, VariantArg*, int> SequenceGetItem =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr*, VariantArg*, int>)Entry(SequenceTable, 0);

        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> SequenceContains =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(SequenceTable, 1);

        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int> SequenceIndexOf =>
            (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, int>)Entry(SequenceTable, 2);

        // Raw stream.
        /// <summary>The count written; -1 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, byte*, int, int> StreamWrite =>
            (delegate* unmanaged[Cdecl]<IntPtr, byte*, int, int>)Entry(RawStreamTable, 0);

        public static delegate* unmanaged[Cdecl]<IntPtr, int, int> StreamWriteByte =>
            (delegate* unmanaged[Cdecl]<IntPtr, int, int>)Entry(RawStreamTable, 1);

        /// <summary>The count read, 0 at the end; -1 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, byte*, int, int> StreamRead =>
            (delegate* unmanaged[Cdecl]<IntPtr, byte*, int, int>)Entry(RawStreamTable, 2);

        /// <summary>The byte; -1 end of stream; -2 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, int> StreamReadByte =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(RawStreamTable, 3);

        public static delegate* unmanaged[Cdecl]<IntPtr, long, int, long> StreamSeek =>
            (delegate* unmanaged[Cdecl]<IntPtr, long, int, long>)Entry(RawStreamTable, 4);

        public static delegate* unmanaged[Cdecl]<IntPtr, long, int> StreamTruncate =>
            (delegate* unmanaged[Cdecl]<IntPtr, long, int>)Entry(RawStreamTable, 5);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> StreamFlush =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(RawStreamTable, 6);

        /// <summary>Never leaves an error of its own.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, void> StreamClose =>
            (delegate* unmanaged[Cdecl]<IntPtr, void>)Entry(RawStreamTable, 7);

        /// <summary>1, 0 (also when closed), -1 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, int> StreamReadable =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(RawStreamTable, 8);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> StreamWritable =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(RawStreamTable, 9);

        public static delegate* unmanaged[Cdecl]<IntPtr, int> StreamSeekable =>
            (delegate* unmanaged[Cdecl]<IntPtr, int>)Entry(RawStreamTable, 10);

        public static delegate* unmanaged[Cdecl]<IntPtr, long> StreamTell =>
            (delegate* unmanaged[Cdecl]<IntPtr, long>)Entry(RawStreamTable, 11);

        /// <summary>The length; -1 error; -2 cannot seek; -3 closed.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, long> StreamLength =>
            (delegate* unmanaged[Cdecl]<IntPtr, long>)Entry(RawStreamTable, 12);

        /// <summary>Throws when a callback reported a failure: its Python error is pending.</summary>
        public static void Check(bool failed)
        {
            if (failed)
                throw new PythonErrorPendingException();
        }

        private static IntPtr Entry(int table, int index) => PyCallbacks.StaticEntry(table, index, s_tableNames[table - IterTable]);
    }
}
