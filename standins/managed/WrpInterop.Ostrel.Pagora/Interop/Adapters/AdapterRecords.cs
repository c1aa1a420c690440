using System;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Out record of an interface-typed result: the managed handle (IntPtr.Zero
    /// for none) and the runtime type id of its object.
    /// </summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct PyObjectOutArg
    {
        public IntPtr Handle;
        public long TypeId;

        public static PyObjectOutArg Of(object? obj)
        {
            return new PyObjectOutArg
            {
                Handle = obj == null ? IntPtr.Zero : Handles.New(obj),
                TypeId = TypeIds.Of(obj),
            };
        }
    }

    /// <summary>
    /// Out record of collection, collection-view and stream results: a kind
    /// (0 managed reference-type object, 1 managed value-type object, 2 a
    /// Python object handed back) and the object.
    /// </summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct PyCollectionArg
    {
        public const uint ReferenceObject = 0;
        public const uint ValueObject = 1;
        public const uint PythonObject = 2;

        public uint Kind;
        public PyObjectOutArg Arg;
    }
}
