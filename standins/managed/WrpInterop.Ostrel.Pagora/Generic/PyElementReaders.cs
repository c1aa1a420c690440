using System;
using System.Drawing;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// Reads one element of a Python list, sequence or iterator handed over
    /// where the API takes an array or enumerable of one element type, through
    /// the element-typed callback the native side registered for it (the
    /// generic callback table). Each read converts the Python item with the
    /// element type's own converter; a failed read throws
    /// PythonErrorPendingException with the converter's (or the object's)
    /// error pending.
    /// </summary>
    internal interface IPyElementReader<T>
    {
        static abstract T ListItem(IntPtr callback, IntPtr list, int index);

        static abstract T SequenceItem(IntPtr callback, IntPtr sequence, int index);

        /// <summary>False at the end of the iteration.</summary>
        static abstract bool NextItem(IntPtr callback, IntPtr iterator, out T value);
    }

    /// <summary>The element of a callback's out record.</summary>
    internal interface ICallbackRecord<T, TRecord>
        where TRecord : unmanaged
    {
        static abstract unsafe T Read(TRecord* record);
    }

    /// <summary>Readers of the elements whose callbacks fill one out record.</summary>
    internal readonly unsafe struct RecordReader<T, TRecord, TCodec> : IPyElementReader<T>
        where TRecord : unmanaged
        where TCodec : ICallbackRecord<T, TRecord>
    {
        public static T ListItem(IntPtr callback, IntPtr list, int index)
        {
            TRecord record = default;
            var read = (delegate* unmanaged[Cdecl]<IntPtr, int, TRecord*, int>)callback;
            PyProxyTables.Check(read(list, index, &record) != 0);
            return TCodec.Read(&record);
        }

        public static T SequenceItem(IntPtr callback, IntPtr sequence, int index)
        {
            TRecord record = default;
            IntPtr item = IntPtr.Zero;
            var read = (delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr*, TRecord*, int>)callback;
            PyProxyTables.Check(read(sequence, index, &item, &record) != 0);
            try
            {
                return TCodec.Read(&record);
            }
            finally
            {
                PyCallbacks.DecRef(item);
            }
        }

        public static bool NextItem(IntPtr callback, IntPtr iterator, out T value)
        {
            TRecord record = default;
            IntPtr item = IntPtr.Zero;
            var next = (delegate* unmanaged[Cdecl]<IntPtr, IntPtr*, TRecord*, int>)callback;
            int status = next(iterator, &item, &record);
            value = default!;
            if (status == 1)
                return false;
            PyProxyTables.Check(status != 0);
            try
            {
                value = TCodec.Read(&record);
                return true;
            }
            finally
            {
                PyCallbacks.DecRef(item);
            }
        }
    }

    /// <summary>Byte[] elements: the callback takes a buffer view, which is released after the bytes are copied.</summary>
    internal readonly unsafe struct BytesReader : IPyElementReader<byte[]?>
    {
        public static byte[]? ListItem(IntPtr callback, IntPtr list, int index)
        {
            var read = (delegate* unmanaged[Cdecl]<IntPtr, int, void*, PyBytesView*, int>)callback;
            var view = new BufferView();
            try
            {
                PyProxyTables.Check(read(list, index, view.Storage, &view.Bytes) != 0);
                return view.Copy();
            }
            finally
            {
                view.Release();
            }
        }

        public static byte[]? SequenceItem(IntPtr callback, IntPtr sequence, int index)
        {
            var read = (delegate* unmanaged[Cdecl]<IntPtr, int, IntPtr*, void*, PyBytesView*, int>)callback;
            var view = new BufferView();
            IntPtr item = IntPtr.Zero;
            try
            {
                PyProxyTables.Check(read(sequence, index, &item, view.Storage, &view.Bytes) != 0);
                return view.Copy();
            }
            finally
            {
                view.Release();
                PyCallbacks.DecRef(item);
            }
        }

        public static bool NextItem(IntPtr callback, IntPtr iterator, out byte[]? value) =>
            throw new NotSupportedException("byte arrays are not read from Python iterators");

        /// <summary>The storage of one buffer view and the record that describes it.</summary>
        private struct BufferView
        {
            public readonly void* Storage;
            public PyBytesView Bytes;

            public BufferView()
            {
                Storage = NativeMemory.Alloc((nuint)PyValueTables.BufferViewSize());
                PyValueTables.ClearBufferView(Storage);
                Bytes = new PyBytesView { HasBuffer = 0, Length = -1, Data = IntPtr.Zero };
            }

            public byte[]? Copy()
            {
                fixed (PyBytesView* bytes = &Bytes)
                    return FromNative.Bytes(bytes);
            }

            public void Release()
            {
                if (Bytes.HasBuffer != 0)
                    PyValueTables.ReleaseBufferView(Storage);
                NativeMemory.Free(Storage);
            }
        }
    }

    // ----- the callback records of the element categories --------------------------------

    /// <summary>An element of a type of the API: the object behind its handle, given to the entry's call as an argument is (Handles.Given).</summary>
    internal readonly unsafe struct InterfaceRecord<T> : ICallbackRecord<T?, VariantArg>
        where T : class
    {
        public static T? Read(VariantArg* record) => Handles.Given(ElementValues.Instance<T>(record));
    }

    internal readonly unsafe struct StringRecord : ICallbackRecord<string?, PyStringArg>
    {
        public static string? Read(PyStringArg* record) => FromNative.Text(record);
    }

    internal readonly unsafe struct SingleRecord : ICallbackRecord<float, float>
    {
        public static float Read(float* record) => *record;
    }

    internal readonly unsafe struct DoubleRecord : ICallbackRecord<double, double>
    {
        public static double Read(double* record) => *record;
    }

    internal readonly unsafe struct Int32Record : ICallbackRecord<int, int>
    {
        public static int Read(int* record) => *record;
    }

    internal readonly unsafe struct CharRecord : ICallbackRecord<char, ushort>
    {
        public static char Read(ushort* record) => (char)*record;
    }

    internal readonly unsafe struct PointFRecord : ICallbackRecord<PointF, ShlPointFObject>
    {
        public static PointF Read(ShlPointFObject* record) => FromNative.PointF(record);
    }
}
