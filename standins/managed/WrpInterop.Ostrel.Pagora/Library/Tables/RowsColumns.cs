using System;
using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>A row of a table: its height is never below its minimal height.</summary>
    public partial class Row
    {
        private double Height_Get() => Math.Max(GetProperty<double>("Height"), GetProperty<double>("MinimalHeight"));
    }

    /// <summary>
    /// The rows of a table: cloning a row (and the rows merged with it) adds
    /// its copy to every column as well; removing one takes its cells out of
    /// every column (TableGrid).
    /// </summary>
    public partial class RowCollection
    {
        private IRow[] AddClone_000(IRow? templ, bool withAttachedRows) =>
            Grid.InsertClones(Items.Count, templ, withAttachedRows, rows: true).Cast<IRow>().ToArray();

        private IRow[] InsertClone_000(int index, IRow? templ, bool withAttachedRows) =>
            Grid.InsertClones(index, templ, withAttachedRows, rows: true).Cast<IRow>().ToArray();

        private void RemoveAt_000(int firstRowIndex, bool withAttachedRows) => Grid.Remove(firstRowIndex, withAttachedRows, rows: true);

        private TableGrid Grid => new(Owner as Table ?? throw new InvalidOperationException("The rows belong to no table."));
    }

    /// <summary>The columns of a table, the twin of its rows.</summary>
    public partial class ColumnCollection
    {
        private IColumn[] AddClone_000(IColumn? templ, bool withAttachedColumns) =>
            Grid.InsertClones(Items.Count, templ, withAttachedColumns, rows: false).Cast<IColumn>().ToArray();

        private IColumn[] InsertClone_000(int index, IColumn? templ, bool withAttachedColumns) =>
            Grid.InsertClones(index, templ, withAttachedColumns, rows: false).Cast<IColumn>().ToArray();

        private void RemoveAt_000(int firstColumnIndex, bool withAttachedRows) => Grid.Remove(firstColumnIndex, withAttachedRows, rows: false);

        private TableGrid Grid => new(Owner as Table ?? throw new InvalidOperationException("The columns belong to no table."));
    }
}
