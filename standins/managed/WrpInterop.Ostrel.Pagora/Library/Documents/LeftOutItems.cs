using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The items a read left out (of a type a later library may write), by
    /// the holder and the place they stood at: the numbers each one's
    /// properties gave, so that the ids of the items after it follow from
    /// its own as its writer meant (DocumentIdentifiers).
    /// </summary>
    internal sealed class LeftOutItems
    {
        private readonly Dictionary<StandInObject, List<Item>> _byHolder = new(ReferenceEqualityComparer.Instance);

        /// <param name="Index">The place among the holder's items read: before the item read next.</param>
        /// <param name="Numbers">The numbers its properties gave, by name; null for an item its node gave another owner.</param>
        public sealed record Item(int Index, Dictionary<string, long>? Numbers);

        public void Add(StandInObject holder, int index, Dictionary<string, long>? numbers)
        {
            if (!_byHolder.TryGetValue(holder, out List<Item>? items))
                _byHolder[holder] = items = new List<Item>();
            items.Add(new Item(index, numbers));
        }

        /// <summary>The items left out of `holder`'s, in their order; null when none was.</summary>
        public List<Item>? Of(StandInObject holder) => _byHolder.GetValueOrDefault(holder);
    }
}
