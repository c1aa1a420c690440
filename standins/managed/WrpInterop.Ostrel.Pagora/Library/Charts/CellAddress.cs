using System;
using System.Collections.Generic;
using System.Text;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Cell names of a chart's data workbook: "B2" is row 1, column 1 (rows
    /// and columns count from 0), "$B$2" the same cell written absolute, and
    /// a range "Sheet1!$B$2:$B$5" or "A1:C1", with or without a leading "=".
    /// Rows and columns are bounded as a worksheet's are.
    /// </summary>
    internal static class CellAddress
    {
        public const int RowCount = 1_048_576;
        public const int ColumnCount = 16_384;

        /// <summary>The most cells a range may name: a range makes its cells, so a larger one is refused.</summary>
        public const long MaxRangeCells = 65_536;

        /// <summary>A checked row and column; anything outside a worksheet is refused.</summary>
        public static (int Row, int Column) Checked(int row, int column)
        {
            if (row < 0 || row >= RowCount)
                throw new ArgumentOutOfRangeException(nameof(row), row, $"A row lies between 0 and {RowCount - 1}.");
            if (column < 0 || column >= ColumnCount)
                throw new ArgumentOutOfRangeException(nameof(column), column,
                    $"A column lies between 0 and {ColumnCount - 1}.");
            return (row, column);
        }

        /// <summary>The row and column of a cell name ("B2", "$B$2").</summary>
        public static (int Row, int Column) Parse(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            string text = name.Trim();
            int k = 0;
            if (k < text.Length && text[k] == '$')
                k++;
            int column = 0;
            int letters = 0;
            for (; k < text.Length && char.IsAsciiLetter(text[k]) && letters < 4; k++, letters++)
                column = column * 26 + (char.ToUpperInvariant(text[k]) - 'A' + 1);
            if (k < text.Length && text[k] == '$')
                k++;
            int digits = k;
            int row = 0;
            for (; k < text.Length && char.IsAsciiDigit(text[k]) && k - digits < 8; k++)
                row = row * 10 + (text[k] - '0');
            if (letters == 0 || k == digits || k != text.Length || row == 0)
                throw new ArgumentException($"'{name}' is no cell name such as B2.", nameof(name));
            return Checked(row - 1, column - 1);
        }

        /// <summary>The name of a cell: "B2", or "$B$2" when absolute.</summary>
        public static string Name(int row, int column, bool absolute = false)
        {
            var letters = new StringBuilder();
            for (int n = column + 1; n > 0; n = (n - 1) / 26)
                letters.Insert(0, (char)('A' + (n - 1) % 26));
            string dollar = absolute ? "$" : "";
            return $"{dollar}{letters}{dollar}{row + 1}";
        }

        /// <summary>The address of a cell or of the range from `first` to `last` in a worksheet: "Sheet1!$B$2:$B$5".</summary>
        public static string Range(string sheet, (int Row, int Column) first, (int Row, int Column) last)
        {
            string start = Name(first.Row, first.Column, absolute: true);
            return first == last
                ? $"{sheet}!{start}"
                : $"{sheet}!{start}:{Name(last.Row, last.Column, absolute: true)}";
        }

        /// <summary>
        /// The worksheet name (null when the formula names none) and the
        /// cells, row by row, of a range formula.
        /// </summary>
        public static (string? Sheet, List<(int Row, int Column)> Cells) ParseRange(string? formula)
        {
            ArgumentNullException.ThrowIfNull(formula);
            string text = formula.Trim();
            if (text.StartsWith('='))
                text = text[1..];
            string? sheet = null;
            int bang = text.LastIndexOf('!');
            if (bang >= 0)
            {
                sheet = text[..bang].Trim();
                if (sheet.Length >= 2 && sheet[0] == '\'' && sheet[^1] == '\'')
                    sheet = sheet[1..^1].Replace("''", "'");
                text = text[(bang + 1)..];
            }
            string[] ends = text.Split(':');
            if (ends.Length > 2)
                throw new ArgumentException($"'{formula}' is no cell range such as Sheet1!$B$2:$B$5.", nameof(formula));
            (int Row, int Column) first = Parse(ends[0]);
            (int Row, int Column) last = ends.Length == 2 ? Parse(ends[1]) : first;
            long size = (Math.Abs((long)last.Row - first.Row) + 1) * (Math.Abs((long)last.Column - first.Column) + 1);
            if (size > MaxRangeCells)
                throw new ArgumentException($"The range '{formula}' holds {size} cells, more than {MaxRangeCells}.",
                    nameof(formula));
            var cells = new List<(int, int)>();
            for (int row = Math.Min(first.Row, last.Row); row <= Math.Max(first.Row, last.Row); row++)
            {
                for (int column = Math.Min(first.Column, last.Column); column <= Math.Max(first.Column, last.Column); column++)
                    cells.Add((row, column));
            }
            return (sheet, cells);
        }
    }
}
