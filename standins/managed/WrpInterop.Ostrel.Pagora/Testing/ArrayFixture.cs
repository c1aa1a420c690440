using System;
using System.Collections;
using System.Globalization;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points that hand managed arrays and array lists to the tests of the
    /// array and array-list adapters, filled from Object-typed variant records.
    /// Array kinds: 0 object[], 1 int[], 2 double[], 3 string[].
    /// Array-list modes: 0 a plain ArrayList, 1 a fixed-size one, 2 a read-only one.
    /// </summary>
    public static unsafe class ArrayFixture
    {
        private const string Name = nameof(ArrayFixture);

        private static readonly Type[] s_elementTypes = { typeof(object), typeof(int), typeof(double), typeof(string) };

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewArray(int kind, VariantArg* items, int count)
        {
            Journal.Write(Name, nameof(NewArray), JournalArg.Int("kind", kind), JournalArg.Int("count", count));
            try
            {
                Type elementType = s_elementTypes[kind];
                var array = Array.CreateInstance(elementType, count);
                for (int i = 0; i < count; i++)
                    array.SetValue(ArrayElementValues.ToElement(elementType, PyValues.ReadVariant(items + i)), i);
                return Handles.New(array);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewArrayList(int mode, VariantArg* items, int count)
        {
            Journal.Write(Name, nameof(NewArrayList), JournalArg.Int("mode", mode), JournalArg.Int("count", count));
            try
            {
                var list = new ArrayList(FixtureItems.Read(items, count));
                ArrayList made = mode switch
                {
                    0 => list,
                    1 => ArrayList.FixedSize(list),
                    2 => ArrayList.ReadOnly(list),
                    _ => throw new ArgumentOutOfRangeException(nameof(mode)),
                };
                return Handles.New(made);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>A second handle to the object behind a handle, for a second wrapper of it.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewHandleTo(IntPtr handle) => FixtureItems.NewHandleTo(Name, handle);

        /// <summary>
        /// The managed contents as a Python str: the list's type name, then each
        /// element as "TypeName:value" (or "null"), all separated by "|".
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Describe(IntPtr handle)
        {
            Journal.Write(Name, nameof(Describe), JournalArg.Handle("handle", handle));
            try
            {
                var list = (IList)Handles.Require(handle);
                var parts = new[] { list.GetType().Name }.Concat(list.Cast<object?>().Select(Format));
                return PyCallbacks.NewPyStr(string.Join("|", parts));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        private static string Format(object? item)
        {
            return item == null ? "null" : item.GetType().Name + ":" + Convert.ToString(item, CultureInfo.InvariantCulture);
        }
    }
}
