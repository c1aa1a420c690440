using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// How many places of a list's items hold each object, for a list of
    /// more than a few items: whether a list holds an object (ObjectRules.Holds)
    /// is then one lookup, not a walk of its items. A removal asks it of
    /// every list that holds what leaves, once or more for each object that
    /// leaves, and a list asks it of itself each time it lets an item go; a
    /// walk each time made both grow with the square of the items.
    ///
    /// The counts are kept with their list, made on the first question, and
    /// follow its item list as MediaIndex does: any change of the list made
    /// elsewhere (a removal's references, a reorder, a document read back)
    /// has them made again on the next question, and what a collection's
    /// members add, remove or set one place at a time (ItemCollection) they
    /// note at once (Added, Removed, Replaced), so that a list letting its
    /// items go one by one asks in a step each.
    /// </summary>
    internal sealed class ItemCounts
    {
        private const int SearchedInOrder = 16; // a list of up to this many items is searched, and keeps no counts

        private static readonly ConditionalWeakTable<StandInObject, ItemCounts> s_counts = new();

        private readonly Dictionary<object, int> _counts = new(ReferenceEqualityComparer.Instance);
        private ItemList? _list; // the item list the counts follow, as it was at _version
        private int _version;

        /// <summary>Whether `holder` holds `item` among its items.</summary>
        public static bool Holds(StandInObject holder, StandInObject item)
        {
            ReadOnlySpan<object?> items = holder.HeldItems;
            if (items.Length <= SearchedInOrder)
            {
                foreach (object? held in items)
                {
                    if (ReferenceEquals(held, item))
                        return true;
                }
                return false;
            }
            ItemCounts counts = s_counts.GetValue(holder, static _ => new ItemCounts());
            counts.Follow(holder.ItemList);
            return counts._counts.ContainsKey(item);
        }

        /// <summary>Notes `item`, just put at one place of the items of `holder` (added, inserted).</summary>
        public static void Added(StandInObject holder, object? item) => Changed(holder)?.Count(item, +1);

        /// <summary>Notes `item`, just taken out of one place of the items of `holder` (removed).</summary>
        public static void Removed(StandInObject holder, object? item) => Changed(holder)?.Count(item, -1);

        /// <summary>Notes `item`, just set at one place of the items of `holder` in place of `replaced`.</summary>
        public static void Replaced(StandInObject holder, object? replaced, object? item)
        {
            if (Changed(holder) is ItemCounts counts)
            {
                counts.Count(replaced, -1);
                counts.Count(item, +1);
            }
        }

        /// <summary>Counts one place more (`by` +1) or less (-1) holding `item`.</summary>
        private void Count(object? item, int by)
        {
            if (item == null)
                return;
            ref int count = ref CollectionsMarshal.GetValueRefOrAddDefault(_counts, item, out _);
            if ((count += by) <= 0)
                _counts.Remove(item);
        }

        /// <summary>The counts of `holder`, when they followed its list until the one change just made to it; now following it again.</summary>
        private static ItemCounts? Changed(StandInObject holder)
        {
            if (!s_counts.TryGetValue(holder, out ItemCounts? counts) || !ReferenceEquals(counts._list, holder.ItemList) ||
                counts._list!.Version != counts._version + 1)
                return null;
            counts._version++;
            return counts;
        }

        /// <summary>Counts the items again when `list` is not the list they follow as it was.</summary>
        private void Follow(ItemList list)
        {
            if (ReferenceEquals(list, _list) && list.Version == _version)
                return;
            _counts.Clear();
            _counts.EnsureCapacity(list.Count);
            foreach (object? item in list)
            {
                if (item != null)
                    CollectionsMarshal.GetValueRefOrAddDefault(_counts, item, out _)++;
            }
            _list = list;
            _version = list.Version;
        }
    }
}
