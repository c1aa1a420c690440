using System;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Writes stand-in objects and the values of their property stores as
    /// JSON. An object is {"id", "type", "properties", "items", "owner"},
    /// where "properties" maps property names to values, "items" lists the
    /// item list (or "state" holds what an IDocumentState object keeps
    /// itself) and "owner" is the id of the object's owner, when the
    /// document holds that too; an object met a second time is {"ref": id}. Values: strings
    /// and booleans as themselves, null as null, every other value as one
    /// tagged member ({"int": 3}, {"datetime": "2024-05-01T10:00:00Z"},
    /// {"datetimeoffset": "2024-05-01T10:00:00.0000000+02:00"}, {"decimal": "1.50"},
    /// {"enum": "Ostrel.Pagora.ViewType", "value": 1}, {"array": [...]} for
    /// an Object value given as a Python list, ...), floating-point
    /// numbers as their round-trip text. A string or char holding a lone
    /// surrogate, which JSON text cannot hold, is kept as its UTF-16 units
    /// ({"utf16": [...]}, {"char": 55296}). A value of another kind (a Python
    /// object handed over, a .NET object that is no stand-in) is left out.
    ///
    /// Objects nest inside their owners up to InlineDepth objects deep; an
    /// object met deeper is written as {"ref": id} and its node goes to the
    /// "deferred" list of the outermost object written, in the order met
    /// (their own objects nest again from there). However deeply a user
    /// nests groups or diagram nodes, the JSON stays shallow and the writer
    /// and reader recurse no deeper than that.
    /// </summary>
    internal sealed class ObjectGraphWriter
    {
        private readonly Dictionary<object, int> _ids = new(ReferenceEqualityComparer.Instance);
        private readonly List<(JsonObject Node, StandInObject Owner)> _owned = new();
        private readonly int _firstId;
        private readonly IReadOnlySet<object>? _leftOut;
        private readonly Queue<(StandInObject Value, int Id)> _deferred = new();
        private int _depth; // calls of the public members under way
        private int _nesting; // objects being written, one inside the other
        private bool _defers; // whether the outermost call is an object's, which takes the deferred list

        /// <summary>Objects nested deeper than this are written in the outermost object's "deferred" list.</summary>
        public const int InlineDepth = 16;

        /// <param name="firstId">The id of the first object written (ids are unique in a document).</param>
        /// <param name="leftOut">
        /// Objects the document leaves out, with every reference to them and
        /// every object that goes with them on removal (IsLeftOut).
        /// </param>
        public ObjectGraphWriter(int firstId = 1, IReadOnlySet<object>? leftOut = null)
        {
            _firstId = firstId;
            _leftOut = leftOut;
        }

        /// <summary>The object; `keep` chooses the properties written (all when null).</summary>
        public JsonObject Object(StandInObject value, Func<string, bool>? keep = null)
        {
            bool outermost = _depth == 0;
            if (outermost)
                _defers = true;
            _depth++;
            try
            {
                JsonObject node = WriteObject(value, keep);
                if (outermost)
                    WriteDeferred(node);
                return node;
            }
            finally
            {
                Leave();
            }
        }

        private JsonObject WriteObject(StandInObject value, Func<string, bool>? keep)
        {
            if (_ids.TryGetValue(value, out int known))
                return new JsonObject { ["ref"] = known };
            int id = _firstId + _ids.Count;
            _ids.Add(value, id);
            if (_nesting >= InlineDepth && _defers)
            {
                _deferred.Enqueue((value, id));
                return new JsonObject { ["ref"] = id };
            }
            _nesting++;
            try
            {
                return WriteNode(value, id, keep);
            }
            finally
            {
                _nesting--;
            }
        }

        /// <summary>Writes the objects met too deep, each nesting its own from the top again, into the outermost node.</summary>
        private void WriteDeferred(JsonObject outermost)
        {
            if (_deferred.Count == 0)
                return;
            var deferred = new JsonArray();
            while (_deferred.TryDequeue(out (StandInObject Value, int Id) next))
            {
                _nesting = 1;
                deferred.Add(WriteNode(next.Value, next.Id, keep: null));
            }
            _nesting = 0;
            outermost["deferred"] = deferred;
        }

        private JsonObject WriteNode(StandInObject value, int id, Func<string, bool>? keep)
        {
            var node = new JsonObject { ["id"] = id, ["type"] = value.GetType().FullName };
            var properties = new JsonObject();
            foreach (KeyValuePair<string, object?> entry in value.PropertyStore.OrderBy(e => e.Key, StringComparer.Ordinal).ToArray())
            {
                if ((keep == null || keep(entry.Key)) && TryValue(entry.Value, out JsonNode? written))
                    properties[entry.Key] = written;
            }
            if (properties.Count > 0)
                node["properties"] = properties;
            if (value is IDocumentState own)
            {
                JsonNode? state = own.SaveState(this);
                if (state != null)
                    node["state"] = state;
            }
            else if (value.ItemList.Count > 0)
            {
                node["items"] = Values(value.ItemList);
            }
            if (value.Owner != null)
                _owned.Add((node, value.Owner));
            return node;
        }

        /// <summary>Ends a public call; the outermost one writes the owners that the document holds.</summary>
        private void Leave()
        {
            if (--_depth > 0)
                return;
            _defers = false;
            foreach ((JsonObject node, StandInObject owner) in _owned)
            {
                if (_ids.TryGetValue(owner, out int id))
                    node["owner"] = id;
            }
            _owned.Clear();
        }

        /// <summary>The values that can be written, in order; the others are left out.</summary>
        public JsonArray Values(IEnumerable<object?> values)
        {
            _depth++;
            try
            {
                var array = new JsonArray();
                foreach (object? value in values)
                {
                    if (TryValue(value, out JsonNode? written))
                        array.Add(written);
                }
                return array;
            }
            finally
            {
                Leave();
            }
        }

        /// <summary>The JSON of one value; false for a value of a kind no document keeps.</summary>
        public bool TryValue(object? value, out JsonNode? written)
        {
            _depth++;
            try
            {
                return TryWrite(value, out written);
            }
            finally
            {
                Leave();
            }
        }

        private bool TryWrite(object? value, out JsonNode? written)
        {
            written = value switch
            {
                null => null,
                string text when DocumentText.HasLoneSurrogate(text) => Tagged("utf16", (JsonNode)DocumentText.Units(text)),
                string text => JsonValue.Create(text),
                bool flag => JsonValue.Create(flag),
                Enum member when LibraryTypes.IsLibraryType(member.GetType()) => new JsonObject
                {
                    ["enum"] = member.GetType().FullName,
                    ["value"] = Convert.ToInt64(member, CultureInfo.InvariantCulture),
                },
                int number => Tagged("int", number),
                long number => Tagged("long", number),
                short number => Tagged("short", number),
                sbyte number => Tagged("sbyte", number),
                byte number => Tagged("byte", number),
                ushort number => Tagged("ushort", number),
                uint number => Tagged("uint", number),
                ulong number => Tagged("ulong", number),
                float number => Tagged("float", number.ToString("R", CultureInfo.InvariantCulture)),
                double number => Tagged("double", number.ToString("R", CultureInfo.InvariantCulture)),
                char unit when char.IsSurrogate(unit) => Tagged("char", (int)unit),
                char unit => Tagged("char", unit.ToString()),
                DateTime moment => Tagged("datetime", moment.ToString("o", CultureInfo.InvariantCulture)),
                DateTimeOffset moment => Tagged("datetimeoffset", moment.ToString("o", CultureInfo.InvariantCulture)),
                decimal number => Tagged("decimal", number.ToString(CultureInfo.InvariantCulture)),
                TimeSpan span => Tagged("timespan", span.Ticks),
                Guid guid => Tagged("guid", guid.ToString("D")),
                byte[] bytes => Tagged("bytes", Convert.ToBase64String(bytes)),
                float[] numbers => Tagged("floats", (JsonNode)Floats(numbers)),
                Color color => Tagged("color", color.ToArgb()),
                PointF point => Tagged("pointf", (JsonNode)Floats(point.X, point.Y)),
                SizeF size => Tagged("sizef", (JsonNode)Floats(size.Width, size.Height)),
                Size size => Tagged("size", (JsonNode)new JsonArray(size.Width, size.Height)),
                RectangleF box => Tagged("rectanglef", (JsonNode)Floats(box.X, box.Y, box.Width, box.Height)),
                StandInObject child when _leftOut != null && IsLeftOut(child) => Unkept,
                StandInObject child => WriteObject(child, keep: null),
                object?[] items when items.GetType() == typeof(object[]) => Tagged("array", (JsonNode)Values(items)),
                _ => Unkept,
            };
            if (ReferenceEquals(written, Unkept))
            {
                written = null;
                return false;
            }
            return true;
        }

        private static readonly JsonObject Unkept = new();

        /// <summary>
        /// Whether the document leaves `value` out: it is one of the objects
        /// left out, or goes with one it refers to, as it would go with it on
        /// removal (a link to a slide left out, a comment on it).
        /// </summary>
        private bool IsLeftOut(StandInObject value)
        {
            if (_leftOut!.Contains(value))
                return true;
            foreach (string property in ObjectRules.RemovedWithTargetOf(value.GetType()))
            {
                if (value.PropertyStore.TryGetValue(property, out object? target) && target != null && _leftOut.Contains(target))
                    return true;
            }
            return false;
        }

        private static JsonObject Tagged<T>(string tag, T value) => new() { [tag] = JsonValue.Create(value) };

        private static JsonObject Tagged(string tag, JsonNode value) => new() { [tag] = value };

        private static JsonArray Floats(params float[] values) =>
            new(values.Select(v => (JsonNode?)JsonValue.Create(v.ToString("R", CultureInfo.InvariantCulture))).ToArray());
    }
}
