using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A tab stop: a position and an alignment; tabs compare by position.</summary>
    public partial class Tab
    {
        private void Ctor_000(double position, TabAlignment align)
        {
            SetProperty("Position", position);
            SetProperty("Alignment", align);
        }

        /// <summary>Moving a tab of a tab list keeps the list sorted.</summary>
        private void Position_Set(double value)
        {
            SetProperty("Position", value);
            (Owner as TabCollection)?.Sort();
        }

        /// <summary>Below 0 when this tab stands before `obj`, 0 at the same position, above 0 after it or when `obj` is null.</summary>
        private int CompareTo_000(object? obj) => obj switch
        {
            null => 1,
            StandInObject other when other is ITab => TabCollection.PositionOf(this).CompareTo(TabCollection.PositionOf(other)),
            _ => throw new ArgumentException($"A tab compares only with tabs, not with {obj.GetType().Name}.", nameof(obj)),
        };
    }

    /// <summary>The tab stops of a paragraph format, in its item list, kept sorted by position.</summary>
    public partial class TabCollection
    {
        private ITab Add_000(double position, TabAlignment align) =>
            Place(Make.New<Tab>(null, ("Position", position), ("Alignment", align)));

        /// <summary>Adds `value` (a copy when it belongs to another list) at its place; the index it got.</summary>
        private int Add_001(ITab? value) => Items.IndexOf(Place(value));

        private void Clear_000() => Items.Clear();

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        internal static double PositionOf(object? tab) => LibraryCalls.Get(tab, "Position") is double position ? position : 0;

        /// <summary>Orders the tabs by position, tabs at the same position in the order they had.</summary>
        internal void Sort()
        {
            Items.Reorder<ITab>(0, ItemList.OrderBy(PositionOf).ToArray());
        }

        /// <summary>Inserts `tab` after every tab at or before its position.</summary>
        private T Place<T>(T tab)
        {
            double position = PositionOf(tab);
            int index = ItemList.Count(item => PositionOf(item) <= position);
            return Items.Insert(index, tab);
        }
    }

    /// <summary>Makes free-standing tab stops.</summary>
    public partial class TabFactory
    {
        private ITab CreateTab_000(double position, TabAlignment align) =>
            Make.New<Tab>(null, ("Position", position), ("Alignment", align));
    }
}
