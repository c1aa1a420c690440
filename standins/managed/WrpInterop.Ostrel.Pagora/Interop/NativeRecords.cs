using System;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>One argument passed from the native side: a managed handle or a Python object.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct VariantArg
    {
        /// <summary>Kind of a reference-object handle (IntPtr.Zero stands for None).</summary>
        public const uint ReferenceHandle = 0;

        /// <summary>Kind of a value-type handle (a handle to a boxed struct).</summary>
        public const uint ValueHandle = 1;

        public uint Kind;
        public IntPtr Value;

        public bool IsManagedHandle => Kind == ReferenceHandle || Kind == ValueHandle;
    }

    /// <summary>A read-only view of the characters of a Python str.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct PyStringArg
    {
        public int Length;
        public int UnitWidth;
        public IntPtr Data;
    }

    /// <summary>A borrowed view of a Python byte buffer: the native PyBytesArg.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct PyBytesView
    {
        public uint HasBuffer;
        public int Length;
        public IntPtr Data;
    }
}
