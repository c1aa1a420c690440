using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The rule that an object lies in one list, the one that owns it, and
    /// there once: one decision that the writer asks of every item it writes
    /// (ObjectGraphWriter, which refuses a save that would break it) and the
    /// reader of every item a document lists again (ObjectGraphReader.ListsOwnItems,
    /// which mends what earlier builds wrote or refuses it by version). A list
    /// that holds what a caller hands it as it is ([SharedItems]) may hold an
    /// object twice, or one another list holds; any other list refers to an
    /// object a holder of another kind owns (a range's cells, which their
    /// worksheet owns), and holds its own item at its first place.
    /// </summary>
    internal static class ListedOnce
    {
        /// <summary>Whether a list of `type` holds each object once, and only where no other list of its kind owns it.</summary>
        public static bool Applies(Type type) => !ObjectRules.SharesItems(type);

        /// <summary>
        /// What is wrong with `list`, a list the rule applies to, holding
        /// `item`, owned by `owner`, at a place (`again`: the list holds it at
        /// an earlier place too), as a refusal says it of the item ("is listed
        /// twice"); null when the list may hold it there.
        /// </summary>
        public static string? Breach(StandInObject list, StandInObject? owner, StandInObject item, bool again)
        {
            if (ReferenceEquals(owner, list))
                return again ? "is listed twice" : null;
            return owner?.GetType() == list.GetType() ? $"is listed in two {list.GetType().Name}s" : null;
        }
    }
}
