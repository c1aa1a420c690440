using System;
using System.Collections.Generic;
using System.Drawing;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// How one element of type T crosses between the native side and a
    /// managed generic collection: TIn is what an entry point receives for an
    /// element to store or look for (a value, or the address of a record,
    /// passed as IntPtr), TOut what it hands back for an element read.
    /// Every category of the generic wrappers has one implementation.
    /// </summary>
    internal interface IGenericElement<T, TIn, TOut>
        where TIn : unmanaged
        where TOut : unmanaged
    {
        /// <summary>The .NET element of a value the native side passed in.</summary>
        static abstract T Read(TIn value);

        /// <summary>The out form of an element; a Python object result is a new reference.</summary>
        static abstract TOut Write(T value);

        /// <summary>True when Write failed (its Python error is then pending).</summary>
        static abstract bool Failed(TOut written);

        /// <summary>Releases what Write made, when it is not handed out after all.</summary>
        static abstract void Release(TOut written);
    }

    /// <summary>Elements typed as an API interface: a VariantArg in, a handle with its runtime type id out.</summary>
    internal readonly struct InterfaceElement<T> : IGenericElement<T?, IntPtr, PyObjectOutArg>
        where T : class
    {
        public static unsafe T? Read(IntPtr value) => ElementValues.Instance<T>((VariantArg*)value);

        public static PyObjectOutArg Write(T? value) => PyObjectOutArg.Of(value);

        public static bool Failed(PyObjectOutArg written) => false;

        public static void Release(PyObjectOutArg written) => Handles.Free(written.Handle);
    }

    /// <summary>Elements typed as an API class: a bare handle each way.</summary>
    internal readonly struct ClassElement<T> : IGenericElement<T?, IntPtr, IntPtr>
        where T : class
    {
        public static T? Read(IntPtr value) => ElementValues.Cast<T>(Handles.Target(value));

        public static IntPtr Write(T? value) => ToNative.Handle(value);

        public static bool Failed(IntPtr written) => false;

        public static void Release(IntPtr written) => Handles.Free(written);
    }

    /// <summary>Elements typed as an API value type: a VariantArg of kind 1 in, a handle out.</summary>
    internal readonly struct ValueTypeElement<T> : IGenericElement<T?, IntPtr, IntPtr>
        where T : class
    {
        public static unsafe T? Read(IntPtr value) => ElementValues.Instance<T>((VariantArg*)value);

        public static IntPtr Write(T? value) => ToNative.Handle(value);

        public static bool Failed(IntPtr written) => false;

        public static void Release(IntPtr written) => Handles.Free(written);
    }

    /// <summary>Elements typed as an API enumeration: its 32-bit value each way.</summary>
    internal readonly struct EnumElement<T> : IGenericElement<T, int, int>
        where T : struct, Enum
    {
        public static T Read(int value) => (T)Enum.ToObject(typeof(T), value);

        public static int Write(T value) => Convert.ToInt32(value);

        public static bool Failed(int written) => false;

        public static void Release(int written)
        {
        }
    }

    /// <summary>Single: the 32-bit float itself.</summary>
    internal readonly struct SingleElement : IGenericElement<float, float, float>
    {
        public static float Read(float value) => value;

        public static float Write(float value) => value;

        public static bool Failed(float written) => false;

        public static void Release(float written)
        {
        }
    }

    /// <summary>String: a view of a Python str in (length -1 for None), a new Python str (or None) out.</summary>
    internal readonly struct StringElement : IGenericElement<string?, IntPtr, IntPtr>
    {
        public static unsafe string? Read(IntPtr value) => FromNative.Text((PyStringArg*)value);

        public static IntPtr Write(string? value) => PyValues.WriteValue(value);

        public static bool Failed(IntPtr written) => written == IntPtr.Zero;

        public static void Release(IntPtr written) => PyCallbacks.DecRef(written);
    }

    /// <summary>Byte[]: a borrowed buffer in (copied; length -1 for None), a new bytearray (or None) out.</summary>
    internal readonly struct BytesElement : IGenericElement<byte[]?, IntPtr, IntPtr>
    {
        public static unsafe byte[]? Read(IntPtr value) => FromNative.Bytes((PyBytesView*)value);

        public static IntPtr Write(byte[]? value) => PyValues.WriteValue(value);

        public static bool Failed(IntPtr written) => written == IntPtr.Zero;

        public static void Release(IntPtr written) => PyCallbacks.DecRef(written);
    }

    /// <summary>PointF: the drawing record each way.</summary>
    internal readonly struct PointFElement : IGenericElement<PointF, IntPtr, ShlPointFObject>
    {
        public static unsafe PointF Read(IntPtr value) => FromNative.PointF((ShlPointFObject*)value);

        public static ShlPointFObject Write(PointF value) => new() { X = value.X, Y = value.Y };

        public static bool Failed(ShlPointFObject written) => false;

        public static void Release(ShlPointFObject written)
        {
        }
    }

    /// <summary>How an entry point hands out an element it read.</summary>
    internal static unsafe class ElementOut
    {
        /// <summary>Writes the out form of `value` to *outElement; false when writing failed (its Python error is then pending).</summary>
        public static bool TryWrite<T, TIn, TOut, TElement>(T value, TOut* outElement)
            where TIn : unmanaged
            where TOut : unmanaged
            where TElement : IGenericElement<T, TIn, TOut>
        {
            TOut written = TElement.Write(value);
            if (TElement.Failed(written))
                return false;
            *outElement = written;
            return true;
        }
    }

    /// <summary>
    /// Equality of elements for membership, search, counting and removal:
    /// byte arrays by their contents (as Python compares bytes), every other
    /// element type by its own equality.
    /// </summary>
    internal static class ElementComparer<T>
    {
        public static readonly IEqualityComparer<T> Instance = typeof(T) == typeof(byte[])
            ? (IEqualityComparer<T>)(object)new BytesComparer()
            : EqualityComparer<T>.Default;

        private sealed class BytesComparer : IEqualityComparer<byte[]?>
        {
            public bool Equals(byte[]? a, byte[]? b) =>
                a == null || b == null ? a == b : a.AsSpan().SequenceEqual(b);

            public int GetHashCode(byte[]? bytes) => bytes == null ? 0 : bytes.Length;
        }
    }

    /// <summary>The conversions the element categories share.</summary>
    internal static unsafe class ElementValues
    {
        /// <summary>The object behind a managed handle argument (null for None), as T.</summary>
        public static T? Instance<T>(VariantArg* arg)
            where T : class
        {
            if (arg == null)
                return null;
            if (!arg->IsManagedHandle)
                throw new NotSupportedException($"a Python object (argument kind {arg->Kind}) cannot stand for an element");
            return Cast<T>(Handles.Target(arg->Value));
        }

        /// <summary>The object as T, with the runtime's own cast failure for another type.</summary>
        public static T? Cast<T>(object? value)
            where T : class
        {
            if (value == null || value is T)
                return (T?)value;
            throw InvalidCasts.Of(value, typeof(T));
        }
    }
}
