using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The name Python calls a list or collection entry by (the list
    /// adapters' entries and the indexers, btp_...): what a busy deck's
    /// refusal names the call that holds it by (UndoLog.Busy), as a member
    /// entry is named by its member's Python name (StandInEntry.PythonName).
    /// </summary>
    internal static class ListMemberNames
    {
        /// <summary>The Python name of the entry `entry` ("Add", "SqSetItem", "btp_SqSetItem").</summary>
        public static string Of(string entry) => (entry.StartsWith("btp_", StringComparison.Ordinal) ? entry[4..] : entry) switch
        {
            "Add" => "append",
            "Insert" => "insert",
            "Remove" => "remove",
            "RemoveAt" or "MpRemoveItems" => "__delitem__",
            "Pop" => "pop",
            "Clear" => "clear",
            "Reverse" => "reverse",
            "Sort" => "sort",
            "SqInplaceConcat" => "__iadd__",
            "SqInplaceRepeat" => "__imul__",
            "SqContains" => "__contains__",
            "CountOf" => "count",
            "IndexBy" => "index",
            "SqLength" => "__len__",
            "SqGetItem" or "SqGetItemNoCheck" => "__getitem__",
            "SqSetItem" or "SqSetItemNoChek" or "SqSetItemNoCheck" or "MpSetItems" or "MpSetItemsSizable" => "__setitem__",
            string other => other,
        };
    }
}
