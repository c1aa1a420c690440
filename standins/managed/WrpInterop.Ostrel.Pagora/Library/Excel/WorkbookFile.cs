using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Text.Encodings.Web;
using System.Text.Json;
using System.Text.Json.Nodes;
using Ostrel.Pagora.Charts;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The workbook file of the stand-in library: one UTF-8 JSON object,
    ///
    ///   {"format": "ostrel.pagora stand-in workbook", "version": 1,
    ///    "worksheets": [{"name": "Sheet1",
    ///                    "cells": {"A1": "Fruit", "B1": 12.5, "C1": true},
    ///                    "hidden_rows": [3], "hidden_columns": [],
    ///                    "charts": [{"name": "Sales", "type": "PIE"}]}]}
    ///
    /// Cell values are texts, numbers (read as doubles, as a spreadsheet
    /// keeps them), booleans or null; a text starting with "=" is a formula
    /// kept as text, never evaluated. Rows and columns count from 0. A
    /// chart's type is a ChartType member name (CLUSTERED_COLUMN when left
    /// out). Anything else is refused with InvalidDataException: the reader
    /// checks every member, limits the file's size and nesting, and never
    /// follows a link.
    /// </summary>
    internal static class WorkbookFile
    {
        public const string FormatName = "ostrel.pagora stand-in workbook";
        public const int Version = 1;

        /// <summary>The largest workbook file read.</summary>
        public const int MaxBytes = 16 * 1024 * 1024;

        private static readonly JsonDocumentOptions s_options = new() { MaxDepth = 8 };

        public static byte[] Read(string? path)
        {
            using FileStream file = File.OpenRead(FilePaths.Exact(SafeContent.LocalPath(path)));
            return Read(file);
        }

        public static byte[] Read(Stream? stream)
        {
            ArgumentNullException.ThrowIfNull(stream);
            using var copy = new MemoryStream();
            var buffer = new byte[81920];
            int count;
            while ((count = stream.Read(buffer, 0, buffer.Length)) > 0)
            {
                if (copy.Length + count > MaxBytes)
                    throw new InvalidDataException($"The workbook is larger than {MaxBytes} bytes.");
                copy.Write(buffer, 0, count);
            }
            return copy.ToArray();
        }

        /// <summary>
        /// The workbook file of the names and cells of `sheets` (row by row,
        /// empty ones left out; a number that is not finite as its text),
        /// which Parse reads back. A text JSON cannot
        /// keep (a lone surrogate) is refused with InvalidOperationException.
        /// </summary>
        public static byte[] Write(IEnumerable<Worksheet> sheets)
        {
            var written = new JsonArray();
            foreach (Worksheet sheet in sheets)
            {
                var cells = new JsonObject();
                foreach (((int row, int column), object? value) in sheet.Cells.Where(c => c.Value != null).OrderBy(c => c.Key))
                    cells[CellAddress.Name(row, column)] = value switch
                    {
                        bool flag => JsonValue.Create(flag),
                        IConvertible number when number.GetTypeCode() is >= TypeCode.SByte and <= TypeCode.Decimal &&
                                                 double.IsFinite(number.ToDouble(CultureInfo.InvariantCulture)) =>
                            JsonValue.Create(number.ToDouble(CultureInfo.InvariantCulture)),
                        _ => JsonValue.Create(Kept(Convert.ToString(value, CultureInfo.InvariantCulture) ?? "",
                                                   $"the cell {sheet.Name}!{CellAddress.Name(row, column)}")),
                    };
                written.Add(new JsonObject { ["name"] = Kept(sheet.Name, "the worksheet name " + sheet.Name), ["cells"] = cells });
            }
            var root = new JsonObject { ["format"] = FormatName, ["version"] = Version, ["worksheets"] = written };
            return JsonSerializer.SerializeToUtf8Bytes(root, s_written);
        }

        private static readonly JsonSerializerOptions s_written = new() { Encoder = JavaScriptEncoder.UnsafeRelaxedJsonEscaping };

        private static string Kept(string text, string where) =>
            DocumentText.HasLoneSurrogate(text)
                ? throw new InvalidOperationException(
                    $"The workbook cannot be written: {DocumentText.Shown(where)} holds a lone surrogate, which its JSON cannot keep.")
                : text;

        /// <summary>The worksheets of a workbook file.</summary>
        public static Worksheet[] Parse(byte[] data)
        {
            try
            {
                return ParseChecked(data);
            }
            catch (ArgumentException error)
            {
                // JSON objects report a name given twice when they are first read.
                throw new InvalidDataException("The workbook file is malformed: " + error.Message, error);
            }
        }

        private static Worksheet[] ParseChecked(byte[] data)
        {
            JsonObject root;
            try
            {
                root = JsonNode.Parse(data, documentOptions: s_options) as JsonObject ?? throw NoWorkbook();
            }
            catch (JsonException)
            {
                throw NoWorkbook();
            }
            if (Text(root["format"], "format") != FormatName)
                throw NoWorkbook();
            if (root["version"] is not JsonValue version || !version.TryGetValue(out int number) || number < 1 || number > Version)
                throw new InvalidDataException($"This stand-in reads workbook files of versions 1 to {Version}.");
            JsonArray sheets = root["worksheets"] as JsonArray ?? throw Malformed("worksheets", "a list");
            var read = sheets.Select((sheet, k) => Sheet(sheet, $"worksheets[{k}]")).ToArray();
            if (read.Length == 0)
                throw Malformed("worksheets", "a list of one worksheet at least");
            string? twice = read.GroupBy(sheet => sheet.Name, StringComparer.Ordinal).FirstOrDefault(g => g.Count() > 1)?.Key;
            if (twice != null)
                throw new InvalidDataException($"The workbook names the worksheet '{twice}' twice.");
            return read;
        }

        private static Worksheet Sheet(JsonNode? node, string path)
        {
            JsonObject sheet = node as JsonObject ?? throw Malformed(path, "an object");
            string name = Text(sheet["name"], path + ".name") ?? throw Malformed(path + ".name", "a text");
            var cells = new Dictionary<(int Row, int Column), object?>();
            if (sheet["cells"] is JsonNode cellNode)
            {
                JsonObject cellObject = cellNode as JsonObject ?? throw Malformed(path + ".cells", "an object");
                foreach ((string address, JsonNode? value) in cellObject)
                {
                    (int Row, int Column) at;
                    try
                    {
                        at = CellAddress.Parse(address);
                    }
                    catch (ArgumentException)
                    {
                        throw Malformed($"{path}.cells.{address}", "named by a cell name such as B2");
                    }
                    cells[at] = Value(value, $"{path}.cells.{address}");
                }
            }
            var charts = new List<WorkbookChart>();
            if (sheet["charts"] is JsonNode chartNode)
            {
                JsonArray list = chartNode as JsonArray ?? throw Malformed(path + ".charts", "a list");
                for (int k = 0; k < list.Count; k++)
                    charts.Add(Chart(list[k], $"{path}.charts[{k}]"));
            }
            return new Worksheet(name, cells, Lines(sheet["hidden_rows"], path + ".hidden_rows"),
                                 Lines(sheet["hidden_columns"], path + ".hidden_columns"), charts);
        }

        private static WorkbookChart Chart(JsonNode? node, string path)
        {
            JsonObject chart = node as JsonObject ?? throw Malformed(path, "an object");
            string name = Text(chart["name"], path + ".name") ?? throw Malformed(path + ".name", "a text");
            string typeName = Text(chart["type"], path + ".type") ?? nameof(ChartType.CLUSTERED_COLUMN);
            if (!char.IsLetter(typeName.FirstOrDefault()) || !Enum.TryParse(typeName, out ChartType type) || !Enum.IsDefined(type))
                throw Malformed(path + ".type", "a chart type such as PIE");
            return new WorkbookChart(name, type);
        }

        private static object? Value(JsonNode? node, string path) => node switch
        {
            null => null,
            JsonValue value when value.TryGetValue(out string? text) => text,
            JsonValue value when value.TryGetValue(out bool flag) => flag,
            JsonValue value when value.TryGetValue(out double number) && double.IsFinite(number) => number,
            _ => throw Malformed(path, "a text, a number, a boolean or null"),
        };

        private static HashSet<int> Lines(JsonNode? node, string path)
        {
            var lines = new HashSet<int>();
            if (node == null)
                return lines;
            JsonArray list = node as JsonArray ?? throw Malformed(path, "a list");
            foreach (JsonNode? item in list)
            {
                if (item is not JsonValue value || !value.TryGetValue(out int line) || line < 0)
                    throw Malformed(path, "a list of row or column numbers from 0");
                lines.Add(line);
            }
            return lines;
        }

        private static string? Text(JsonNode? node, string path) => node switch
        {
            null => null,
            JsonValue value when value.TryGetValue(out string? text) => text,
            _ => throw Malformed(path, "a text"),
        };

        private static InvalidDataException NoWorkbook() =>
            new("The data is no workbook of the stand-in library, which reads only its own JSON workbook files.");

        private static InvalidDataException Malformed(string path, string what) =>
            new($"The workbook's '{path}' must be {what}.");
    }

    /// <summary>One worksheet of a workbook file.</summary>
    internal sealed record Worksheet(string Name, IReadOnlyDictionary<(int Row, int Column), object?> Cells,
                                     IReadOnlySet<int> HiddenRows, IReadOnlySet<int> HiddenColumns,
                                     IReadOnlyList<WorkbookChart> Charts)
    {
        public object? ValueAt((int Row, int Column) at) => Cells.TryGetValue(at, out object? value) ? value : null;

        public bool IsHidden((int Row, int Column) at) => HiddenRows.Contains(at.Row) || HiddenColumns.Contains(at.Column);
    }

    /// <summary>A chart a worksheet holds: its name and type.</summary>
    internal sealed record WorkbookChart(string Name, ChartType Type);
}
