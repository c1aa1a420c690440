using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// Parameters typed as an array or enumerable of one element type: what
    /// the native argument converters hand over (VariantArg kinds 0 and 1 a
    /// managed object, 2 a Python list (arrays) or iterable (enumerables), 3
    /// another Python sequence) as the .NET value the parameter receives. The
    /// Python objects are read element by element through the element-typed
    /// callbacks (GenericCallbackTable). A managed array or collection is
    /// handed over as it is, once each of its elements is taken as every
    /// argument is (Handles.TakenEach: a disposed document's objects are
    /// refused before the call begins).
    ///
    /// An array read from a Python list is written back into the list when the
    /// call is over (CallArguments releases it), so that a method that fills
    /// the array it is given (copy_to) fills the list. Elements the call
    /// changed in an array read from another sequence cannot reach it: the
    /// call then fails with NotSupportedException rather than report success.
    ///
    /// Reading a Python object's elements runs Python code (a sequence's
    /// __getitem__, an iterator's __next__), which may call entries in turn:
    /// it runs in the entry's call, begun before its arguments are decoded,
    /// and holds no deck (UndoLog.ReadArgument), with the proxies decoded so
    /// far set aside for the entry (CallArguments.SetAside).
    /// </summary>
    internal static unsafe class GenericArguments
    {
        private const uint PythonList = 2;
        private const uint PythonSequence = 3;

        public static T[]? Array<T, TReader>(VariantArg* arg, int listEntry, int sequenceEntry)
            where TReader : IPyElementReader<T>
        {
            if (arg == null || arg->IsManagedHandle)
                return Handles.TakenEach(ElementValues.Instance<T[]>(arg));
            return arg->Kind switch
            {
                PythonList => ReadList<T, TReader>(arg->Value, listEntry, writeBack: true),
                PythonSequence => ReadList<T, TReader>(arg->Value, sequenceEntry, writeBack: false),
                _ => throw new NotSupportedException($"an array argument of kind {arg->Kind} is not supported"),
            };
        }

        public static IEnumerable<T>? Enumerable<T, TReader>(VariantArg* arg, int iteratorEntry)
            where TReader : IPyElementReader<T>
        {
            if (arg == null || arg->IsManagedHandle)
            {
                // The stand-in's collections enumerate their items untyped: their elements are cast as they come.
                object? target = arg == null ? null : Handles.Target(arg->Value);
                return Handles.TakenEach(target is System.Collections.IEnumerable items and not IEnumerable<T>
                    ? System.Linq.Enumerable.Cast<T>(items)
                    : ElementValues.Instance<IEnumerable<T>>(arg));
            }
            if (arg->Kind == PythonList)
                return ReadIterable<T, TReader>(arg->Value, iteratorEntry);
            throw new NotSupportedException($"an enumerable argument of kind {arg->Kind} is not supported");
        }

        /// <summary>
        /// The most elements an array read from a Python object has room made
        /// for before they are read. The object's length is only what it
        /// claims (a sequence's __len__ may say a billion and its items end at
        /// ten): the array grows as the elements come, so that reading costs
        /// what the elements read cost, and a sequence whose items end early
        /// is refused with its own error at once.
        /// </summary>
        private const int RoomAhead = 4096;

        /// <summary>
        /// The elements of a Python list (through its list callback) or
        /// sequence (through its sequence callback): as many as its length
        /// says, each read as it comes.
        /// </summary>
        public static T[] ReadList<T, TReader>(IntPtr obj, int entry, bool writeBack)
            where TReader : IPyElementReader<T>
        {
            var list = (Callback: GenericCallbackTable.Entry(entry), List: obj, WriteBack: writeBack);
            T[] items = PartOfTheEntry(ref list, static (ref (IntPtr Callback, IntPtr List, bool WriteBack) list) =>
            {
                int count = list.WriteBack ? PyProxyTables.ListLength(list.List) : PyProxyTables.SequenceLength(list.List);
                PyProxyTables.Check(count < 0);
                var items = new T[Math.Min(count, RoomAhead)];
                for (int i = 0; i < count; i++)
                {
                    T item = list.WriteBack ? TReader.ListItem(list.Callback, list.List, i) : TReader.SequenceItem(list.Callback, list.List, i);
                    if (i == items.Length)
                        System.Array.Resize(ref items, (int)Math.Min(2L * i, count));
                    items[i] = item;
                }
                return items;
            });
            CallArguments.Track(new ArrayWriteBack<T>(obj, items, writeBack));
            return items;
        }

        /// <summary>The elements of a Python iterable, read through a new iterator and its iterator callback.</summary>
        public static List<T> ReadIterable<T, TReader>(IntPtr iterable, int entry)
            where TReader : IPyElementReader<T>
        {
            var read = (Callback: GenericCallbackTable.Entry(entry), Iterable: iterable);
            return PartOfTheEntry(ref read, static (ref (IntPtr Callback, IntPtr Iterable) read) =>
            {
                IntPtr iterator = PyProxyTables.GetEnumerator(read.Iterable);
                PyProxyTables.Check(iterator == IntPtr.Zero);
                try
                {
                    var items = new List<T>();
                    while (TReader.NextItem(read.Callback, iterator, out T item))
                        items.Add(item);
                    return items;
                }
                finally
                {
                    PyCallbacks.DecRef(iterator);
                }
            });
        }

        /// <summary>
        /// Runs `read`, which reads a Python object's elements, as part of the
        /// entry's call (UndoLog.ReadArgument), with the proxies decoded so far
        /// set aside for the entry (CallArguments.SetAside).
        /// </summary>
        private static TResult PartOfTheEntry<TState, TResult>(ref TState state, UndoLog.Body<TState, TResult> read)
        {
            List<IDisposable>? decoded = CallArguments.SetAside();
            try
            {
                return UndoLog.ReadArgument(ref state, read);
            }
            finally
            {
                CallArguments.Restore(decoded);
            }
        }

        /// <summary>
        /// The array made for a Python object, kept until the call is over:
        /// then the elements the call changed go back into the list, or, for
        /// another sequence, make the call fail.
        /// </summary>
        private sealed class ArrayWriteBack<T> : IDisposable
        {
            private readonly PyObjectReference _source;
            private readonly T[] _items;
            private readonly T[] _read;
            private readonly bool _isList;

            public ArrayWriteBack(IntPtr source, T[] items, bool isList)
            {
                _source = new PyObjectReference(source);
                _items = items;
                _read = (T[])items.Clone();
                _isList = isList;
            }

            public void Dispose()
            {
                try
                {
                    for (int i = 0; i < _items.Length; i++)
                    {
                        if (EqualityComparer<T>.Default.Equals(_items[i], _read[i]))
                            continue;
                        if (!_isList)
                        {
                            throw new NotSupportedException(
                                "the elements written into the array cannot reach the Python sequence it was read from: pass a list");
                        }
                        IntPtr value = PyValues.WriteValue(_items[i]);
                        PyProxyTables.Check(value == IntPtr.Zero);
                        PyProxyTables.Check(PyProxyTables.ListSetItem(_source.Get(), i, value) != 0);
                    }
                }
                finally
                {
                    _source.Dispose();
                }
            }
        }
    }

    /// <summary>
    /// The generic callback table the native side registered
    /// (ExchangeHost.SetPyGenericCallbacks): 34 one-entry tables, read when a
    /// callback is needed. An empty entry means that the element type's
    /// callbacks are not available.
    /// </summary>
    internal static unsafe class GenericCallbackTable
    {
        public const int Entries = 34;

        public static IntPtr Entry(int index)
        {
            IntPtr tables = PyCallbacks.GenericTables;
            if (tables == IntPtr.Zero)
                throw new InvalidOperationException("the native generic callback table is not registered");
            if (index < 0 || index >= Entries)
                throw new ArgumentOutOfRangeException(nameof(index));
            IntPtr entries = ((IntPtr*)tables)[index];
            if (entries == IntPtr.Zero)
                throw new InvalidOperationException($"the native element-typed callbacks of entry {index} are not available");
            return ((IntPtr*)entries)[0];
        }
    }
}
