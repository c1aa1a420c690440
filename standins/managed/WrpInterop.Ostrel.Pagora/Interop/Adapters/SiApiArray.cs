using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the array adapter, over System.Array of any element
    /// type, in binding order. The length of an array never changes: there is
    /// no entry that adds or removes elements.
    /// </summary>
    public static unsafe partial class SiApiArray
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqLength(IntPtr handle) => CollectionEntries.Count<IList>(Name, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqContains(IntPtr handle, VariantArg* value) => ArrayAdapterEntries.SqContains(Name, handle, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqGetItem(IntPtr handle, int index, IntPtr* outItem) =>
            ListEntries.GetItem<IList>(Name, handle, index, outItem);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr SqGetItemNoCheck(IntPtr handle, int index) =>
            ListEntries.GetItemNoCheck<IList>(Name, handle, index);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqSetItem(IntPtr handle, int index, VariantArg* value) =>
            ArrayAdapterEntries.SqSetItem(Name, handle, index, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqSetItemNoChek(IntPtr handle, int index, VariantArg* value) =>
            ArrayAdapterEntries.SqSetItemNoCheck(Name, handle, index, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int MpSetItems(IntPtr handle, VariantArg* source, int start, int count, int step) =>
            ArrayAdapterEntries.MpSetItems(Name, handle, source, start, count, step);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Reverse(IntPtr handle) => ArrayAdapterEntries.Reverse(Name, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Sort(IntPtr handle, int reverse) => ArrayAdapterEntries.Sort(Name, handle, reverse);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int IndexBy(IntPtr handle, int hasStart, int start, int hasStop, int stop, VariantArg* value) =>
            ArrayAdapterEntries.IndexBy(Name, handle, hasStart, start, hasStop, stop, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountOf(IntPtr handle, VariantArg* value) => ArrayAdapterEntries.CountOf(Name, handle, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyList(IntPtr list) =>
            ArrayAdapterEntries.CreateInstanceFrom(Name, nameof(CreateInstanceFromPyList), list);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPySequence(IntPtr sequence) =>
            ArrayAdapterEntries.CreateInstanceFrom(Name, nameof(CreateInstanceFromPySequence), sequence);
    }
}
