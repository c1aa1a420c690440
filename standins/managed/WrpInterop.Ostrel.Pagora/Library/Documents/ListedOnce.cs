using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The rule that an object lies in one list, the one that owns it, and
    /// there once, and where a document's lists break it: one tracker of
    /// (list, item) for each document written or read, which the writer
    /// (ObjectGraphWriter.CheckListedOnce, which refuses a save that would
    /// break it) and the reader (ObjectGraphReader.ListsOwnItems, which mends
    /// what earlier builds wrote or refuses it by version) each hand the
    /// items of a list as they write or read them, and ask of an item at a
    /// place whether the list holds it there in breach (Breach). An item lies
    /// again where its list holds it at an earlier place too. A list that
    /// holds what a caller hands it as it is ([SharedItems]) may hold an
    /// object twice, or one another list holds (Applies: the one place that
    /// says so, which the lists' own adds ask too); any other list refers to
    /// an object a holder of another kind owns (a range's cells, which their
    /// worksheet owns), and holds its own item at its first place only.
    /// </summary>
    internal sealed class ListedOnce
    {
        private readonly Dictionary<StandInObject, Dictionary<object, int>> _firstPlaces = new(ReferenceEqualityComparer.Instance); // of the lists asked of an item they own

        /// <summary>
        /// Whether a list of `type` holds each object once, and only where no
        /// other list of its kind owns it: every list but one that holds what
        /// it is handed as it is (ObjectRules.SharesItems).
        /// </summary>
        public static bool Applies(Type type) => !ObjectRules.SharesItems(type);

        /// <summary>
        /// What is wrong with `list`, a list the rule applies to, whose items
        /// are `items` (as written or read), holding `item`, owned by `owner`,
        /// at its `place`th item, as a refusal says it of the item: "is listed
        /// twice" where the list owns the item and holds it at an earlier
        /// place too, "is listed in two ...s" where another list of its kind
        /// owns it; null when the list may hold it there.
        /// </summary>
        public string? Breach(StandInObject list, ReadOnlySpan<object?> items, StandInObject? owner, StandInObject item, int place)
        {
            if (ReferenceEquals(owner, list))
                return FirstPlaceOf(list, items, item) < place ? "is listed twice" : null;
            return owner?.GetType() == list.GetType() ? $"is listed in two {list.GetType().Name}s" : null;
        }

        /// <summary>Forgets the lists asked of, once a document is written or read.</summary>
        public void Clear() => _firstPlaces.Clear();

        /// <summary>The first place at which `list`, whose items are `items`, holds `item`, found once for each list.</summary>
        private int FirstPlaceOf(StandInObject list, ReadOnlySpan<object?> items, StandInObject item)
        {
            if (!_firstPlaces.TryGetValue(list, out Dictionary<object, int>? first))
            {
                _firstPlaces[list] = first = new Dictionary<object, int>(items.Length, ReferenceEqualityComparer.Instance);
                for (int k = 0; k < items.Length; k++)
                {
                    if (items[k] is object held)
                        first.TryAdd(held, k);
                }
            }
            return first[item];
        }
    }
}
