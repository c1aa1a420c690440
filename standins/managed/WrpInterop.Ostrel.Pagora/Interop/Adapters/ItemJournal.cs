using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Journal arguments for Object-typed items: their kind is a variant code,
    /// where 0 is None (the value is the None object, not a handle) and only 1
    /// and 2 carry managed handles.
    /// </summary>
    internal static unsafe class ItemJournal
    {
        /// <summary>None, &lt;FullTypeName&gt; of a managed object, or py for any other Python value.</summary>
        public static JournalArg Item(string name, VariantArg* item)
        {
            if (!Journal.Enabled)
                return JournalArg.Text(name, null);
            return JournalArg.Text(name, Describe(item));
        }

        private static string Describe(VariantArg* item)
        {
            if (item == null)
                return "null";
            switch (item->Kind)
            {
                case VariantCodes.None:
                    return "None";
                case VariantCodes.ObjectHandle:
                case VariantCodes.StructHandle:
                    object? target = Handles.Target(item->Value);
                    return target == null ? "<null>" : "<" + target.GetType().FullName + ">";
                default:
                    return "py";
            }
        }
    }
}
