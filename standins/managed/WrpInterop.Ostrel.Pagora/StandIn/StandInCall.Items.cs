using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The indexer entry points (btp_SqGetItem, btp_SqGetItemNoCheck,
    /// btp_SqSetItem, btp_SqSetItemNoChek, btp_MpSetItemsSizable) over the
    /// receiver's item list. Item statuses: 0 done, 2 index out of range;
    /// failures are reported and answered -1 (StandInWrapper.Fail).
    /// </summary>
    internal sealed unsafe partial class StandInCall
    {
        private const int Done = 0;
        private const int OutOfRange = 2;

        /// <summary>Reads item `index` (the first argument) into an interface out record.</summary>
        public int GetItem(PyObjectOutArg* result)
        {
            if (!TryItem(out object? item))
                return OutOfRange;
            ToNative.Interface(item, result);
            return Done;
        }

        /// <summary>Reads text item `index` as a new Python str.</summary>
        public int GetTextItem(IntPtr* result)
        {
            if (!TryItem(out object? item))
                return OutOfRange;
            ToNative.Text(item, result);
            return *result == IntPtr.Zero ? -1 : Done;
        }

        /// <summary>Writes item `index` (the first argument) with the value (the second).</summary>
        public int SetItem()
        {
            List<object?> items = Store.ItemList;
            int index = (int)Argument(0)!;
            if (index < 0 || index >= items.Count)
                return OutOfRange;
            Store.Items.Set(index, Argument(1));
            return Done;
        }

        /// <summary>
        /// Assigns a whole extended slice (arguments: source, start, slice
        /// length, step, size) from a managed list of exactly the slice's
        /// length: 1 when done; 0 for any other source, which the caller then
        /// assigns item by item.
        /// </summary>
        public int SetSlice()
        {
            if (Argument(0) is not IList source || source.Count != (int)Argument(2)!)
                return 0;
            List<object?> items = Store.ItemList;
            int start = (int)Argument(1)!;
            int step = (int)Argument(3)!;
            object?[] values = new object?[source.Count];
            source.CopyTo(values, 0);
            for (int k = 0; k < values.Length; k++)
            {
                int index = start + k * step;
                if (index < 0 || index >= items.Count)
                    throw new ArgumentOutOfRangeException(nameof(index), index, "the slice reaches beyond the collection");
            }
            for (int k = 0; k < values.Length; k++)
                Store.Items.Set(start + k * step, values[k]);
            return 1;
        }

        private bool TryItem(out object? item)
        {
            List<object?> items = Store.ItemList;
            int index = (int)Argument(0)!;
            bool inRange = index >= 0 && index < items.Count;
            item = inRange ? items[index] : null;
            return inRange;
        }
    }
}
