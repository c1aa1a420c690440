using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Excel
{
    /// <summary>
    /// A workbook read from a stand-in workbook file (WorkbookFile) by path
    /// (local files only) or from a stream, during the constructor. Its
    /// bytes are kept for charts that embed it, in its store, and its
    /// worksheets are read from them (Sheets), so that what the store holds
    /// is all it keeps, in a document too. Every request makes new cell
    /// objects; an empty cell reads None.
    /// </summary>
    public partial class ExcelDataWorkbook
    {
        private (byte[] Bytes, Worksheet[] Sheets)? _read; // the worksheets of the bytes the store holds, once asked for

        private void Ctor_000(string? filePath) => Open(WorkbookFile.Read(filePath));

        private void Ctor_001(Stream? stream) => Open(WorkbookFile.Read(stream));

        internal static ExcelDataWorkbook From(byte[] data)
        {
            var workbook = Make.New<ExcelDataWorkbook>(null);
            workbook.Open(data);
            return workbook;
        }

        private void Open(byte[] data)
        {
            Worksheet[] sheets = WorkbookFile.Parse(data); // checked before it is kept
            SetProperty("WorkbookBytes", data);
            _read = (GetProperty<byte[]>("WorkbookBytes")!, sheets);
        }

        /// <summary>The bytes the workbook was read from.</summary>
        internal byte[] Bytes => GetProperty<byte[]>("WorkbookBytes") ?? Array.Empty<byte>();

        private IExcelDataCell GetCell_000(int worksheetIndex, int row, int column) =>
            Cell(Sheet(worksheetIndex), CellAddress.Checked(row, column));

        private IExcelDataCell GetCell_001(string? worksheetName, int row, int column) =>
            Cell(Sheet(worksheetName), CellAddress.Checked(row, column));

        private IExcelDataCell GetCell_002(int worksheetIndex, string? cellName) => Cell(Sheet(worksheetIndex), CellAddress.Parse(cellName));

        private IExcelDataCell GetCell_003(string? worksheetName, string? cellName) =>
            Cell(Sheet(worksheetName), CellAddress.Parse(cellName));

        /// <summary>The cells of a range ("Sheet1!A1:B3"; the first worksheet when it names none), row by row.</summary>
        private IReadOnlyList<IExcelDataCell> GetCells_000(string? formula, bool skipHiddenCells)
        {
            (string? sheetName, List<(int Row, int Column)> addresses) = CellAddress.ParseRange(formula);
            Worksheet sheet = sheetName == null ? Sheet(0) : Sheet(sheetName);
            return addresses.Where(at => !(skipHiddenCells && sheet.IsHidden(at)))
                            .Select(at => Cell(sheet, at)).ToList().AsReadOnly();
        }

        /// <summary>The charts of a worksheet: each its index in the worksheet and its name.</summary>
        private List<PositionedString> GetChartsFromWorksheet_000(string? worksheetName) =>
            Sheet(worksheetName).Charts.Select((chart, k) => Make.New<PositionedString>(null, ("Key", k), ("Value", chart.Name))).ToList();

        private List<string> GetWorksheetNames_000() => Sheets.Select(sheet => sheet.Name).ToList();

        /// <summary>The worksheets of the bytes the store holds, read again whenever those are others.</summary>
        internal Worksheet[] Sheets
        {
            get
            {
                byte[] bytes = GetProperty<byte[]>("WorkbookBytes") ?? throw new InvalidOperationException("The workbook holds no worksheets.");
                if (_read is not { } read || !ReferenceEquals(read.Bytes, bytes))
                    _read = read = (bytes, WorkbookFile.Parse(bytes));
                return read.Sheets;
            }
        }

        internal Worksheet Sheet(int index) =>
            index >= 0 && index < Sheets.Length
                ? Sheets[index]
                : throw new ArgumentOutOfRangeException(nameof(index), index, $"The worksheet index must lie between 0 and {Sheets.Length - 1}.");

        internal Worksheet Sheet(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            return Sheets.FirstOrDefault(sheet => sheet.Name == name)
                   ?? throw new ArgumentException($"The workbook has no worksheet named '{name}'.", nameof(name));
        }

        private IExcelDataCell Cell(Worksheet sheet, (int Row, int Column) at) =>
            Make.New<ExcelDataCell>(this, ("Value", sheet.ValueAt(at)), ("Name", CellAddress.Name(at.Row, at.Column)),
                                    ("Row", at.Row), ("Column", at.Column));
    }
}
