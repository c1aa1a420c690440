using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>The entry-point bodies that the fixtures share.</summary>
    internal static unsafe class FixtureItems
    {
        /// <summary>The values of `count` Object-typed variant records.</summary>
        public static List<object?> Read(VariantArg* items, int count)
        {
            var values = new List<object?>(count);
            for (int i = 0; i < count; i++)
                values.Add(PyValues.ReadVariant(items + i));
            return values;
        }

        /// <summary>
        /// NewCollection(kind, items, count) of a fixture: a handle to what `make`
        /// makes of the kind and the items; IntPtr.Zero with the Python error set.
        /// </summary>
        public static IntPtr NewCollection(string fixture, byte* kindUtf8, VariantArg* items, int count,
                                           Func<string, List<object?>, object> make)
        {
            try
            {
                string kind = Marshal.PtrToStringUTF8((IntPtr)kindUtf8) ?? string.Empty;
                Journal.Write(fixture, "NewCollection", JournalArg.Text("kind", kind), JournalArg.Int("count", count));
                return Handles.New(make(kind, Read(items, count)));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>A handle to what `create` makes; IntPtr.Zero with the Python error set.</summary>
        public static IntPtr NewHandle(Func<object> create) => Reported.Call(create, static make => Handles.New(make()), IntPtr.Zero);

        /// <summary>NewHandleTo(handle) of a fixture: a second handle to the object behind a handle, for a second wrapper of it.</summary>
        public static IntPtr NewHandleTo(string fixture, IntPtr handle)
        {
            Journal.Write(fixture, "NewHandleTo", JournalArg.Handle("handle", handle));
            return Reported.Call(handle, static handle => Handles.New(Handles.Require(handle)), IntPtr.Zero);
        }
    }
}
