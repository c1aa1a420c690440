using System;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Charts;
using Ostrel.Pagora.Excel;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Import
{
    /// <summary>
    /// Adds a chart or a table from a stand-in workbook (WorkbookFile) to a
    /// shape collection. A chart is a new chart of the workbook chart's type
    /// at (x, y), named as it, holding the new chart's sample data; it embeds
    /// the workbook's bytes, or, for the path form without embedding, links
    /// the path (kept as text, never opened again). A table has one cell per
    /// cell of the range, holding the cell's value as text.
    /// </summary>
    public static partial class ExcelWorkbookImporter
    {
        private const float ChartWidth = 480, ChartHeight = 270;
        private const double CellWidth = 96, CellHeight = 24;

        private static IChart AddChartFromWorkbook_000(IShapeCollection? shapes, float x, float y, IExcelDataWorkbook? workbook,
                                                        string? worksheetName, int chartIndex, bool embedAllWorkbook)
        {
            ExcelDataWorkbook book = Book(workbook);
            Worksheet sheet = book.Sheet(worksheetName);
            if (chartIndex < 0 || chartIndex >= sheet.Charts.Count)
                throw new ArgumentOutOfRangeException(nameof(chartIndex), chartIndex,
                    $"The worksheet '{sheet.Name}' holds {sheet.Charts.Count} charts.");
            return Embedded(NewChart(shapes, x, y, sheet.Charts[chartIndex]), book.Bytes);
        }

        private static IChart AddChartFromWorkbook_001(IShapeCollection? shapes, float x, float y, IExcelDataWorkbook? workbook,
                                                        string? worksheetName, string? chartName, bool embedAllWorkbook)
        {
            ExcelDataWorkbook book = Book(workbook);
            return Embedded(NewChart(shapes, x, y, Named(book.Sheet(worksheetName), chartName)), book.Bytes);
        }

        private static IChart AddChartFromWorkbook_002(IShapeCollection? shapes, float x, float y, Stream? workbookStream,
                                                        string? worksheetName, string? chartName, bool embedAllWorkbook) =>
            AddChartFromWorkbook_001(shapes, x, y, ExcelDataWorkbook.From(WorkbookFile.Read(workbookStream)), worksheetName,
                                     chartName, embedAllWorkbook);

        private static IChart AddChartFromWorkbook_003(IShapeCollection? shapes, float x, float y, string? workbookPath,
                                                        string? worksheetName, string? chartName, bool embedWorkbook)
        {
            ExcelDataWorkbook book = ExcelDataWorkbook.From(WorkbookFile.Read(workbookPath));
            Chart chart = NewChart(shapes, x, y, Named(book.Sheet(worksheetName), chartName));
            if (embedWorkbook)
                return Embedded(chart, book.Bytes);
            LibraryCalls.Call(ChartDataOf(chart), "SetExternalWorkbook", 0, workbookPath);
            return chart;
        }

        private static ITable AddTableFromWorkbook_000(IShapeCollection? shapes, float x, float y, IExcelDataWorkbook? workbook,
                                                        string? worksheetName, string? cellRange) =>
            NewTable(shapes, x, y, Book(workbook), worksheetName, cellRange);

        private static ITable AddTableFromWorkbook_001(IShapeCollection? shapes, float x, float y, string? workbookPath,
                                                        string? worksheetName, string? cellRange) =>
            NewTable(shapes, x, y, ExcelDataWorkbook.From(WorkbookFile.Read(workbookPath)), worksheetName, cellRange);

        private static ITable AddTableFromWorkbook_002(IShapeCollection? shapes, float x, float y, Stream? workbookStream,
                                                        string? worksheetName, string? cellRange) =>
            NewTable(shapes, x, y, ExcelDataWorkbook.From(WorkbookFile.Read(workbookStream)), worksheetName, cellRange);

        private static ExcelDataWorkbook Book(IExcelDataWorkbook? workbook) =>
            workbook as ExcelDataWorkbook ?? throw new ArgumentNullException(nameof(workbook), "The workbook is missing.");

        private static ShapeCollection Collection(IShapeCollection? shapes) =>
            shapes as ShapeCollection ?? throw new ArgumentNullException(nameof(shapes), "The shape collection is missing.");

        private static WorkbookChart Named(Worksheet sheet, string? chartName)
        {
            ArgumentNullException.ThrowIfNull(chartName);
            return sheet.Charts.FirstOrDefault(chart => chart.Name == chartName)
                   ?? throw new ArgumentException($"The worksheet '{sheet.Name}' holds no chart named '{chartName}'.", nameof(chartName));
        }

        private static Chart NewChart(IShapeCollection? shapes, float x, float y, WorkbookChart source)
        {
            var chart = (Chart)LibraryCalls.Call(Collection(shapes), "AddChart", 0, source.Type, x, y, ChartWidth, ChartHeight)!;
            chart.SetProperty("Name", source.Name);
            return chart;
        }

        private static StandInObject ChartDataOf(Chart chart) => LibraryCalls.Child<ChartData>(chart, "ChartData");

        private static IChart Embedded(Chart chart, byte[] workbook)
        {
            ChartDataOf(chart).SetProperty("WorkbookBytes", workbook);
            return chart;
        }

        private static ITable NewTable(IShapeCollection? shapes, float x, float y, ExcelDataWorkbook book, string? worksheetName,
                                       string? cellRange)
        {
            Worksheet sheet = book.Sheet(worksheetName);
            (_, var cells) = CellAddress.ParseRange(cellRange);
            int top = cells.Min(c => c.Row), left = cells.Min(c => c.Column);
            int rows = cells.Max(c => c.Row) - top + 1, columns = cells.Max(c => c.Column) - left + 1;
            var table = (Table)LibraryCalls.Call(Collection(shapes), "AddTable", 0, x, y,
                                                 Enumerable.Repeat(CellWidth, columns).ToArray(),
                                                 Enumerable.Repeat(CellHeight, rows).ToArray())!;
            var grid = new TableGrid(table);
            foreach ((int row, int column) in cells)
            {
                Cell cell = grid.At(row - top, column - left);
                TextModel.SetFrameText(LibraryCalls.Child<TextFrame>(cell, "TextFrame"), CellText(sheet.ValueAt((row, column))));
            }
            return table;
        }

        private static string CellText(object? value) => value switch
        {
            null => "",
            double number => number.ToString("R", System.Globalization.CultureInfo.InvariantCulture),
            bool flag => flag ? "TRUE" : "FALSE",
            _ => value.ToString() ?? "",
        };
    }
}
