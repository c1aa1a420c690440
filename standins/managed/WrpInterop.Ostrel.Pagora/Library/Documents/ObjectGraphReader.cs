using System;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.Linq;
using System.Text.Json;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Restores what ObjectGraphWriter wrote. Objects are made only of the
    /// library's own stand-in types (LibraryTypes) and filled without running
    /// their setters. An object's owner is the one its "owner" names, or
    /// else the object whose property or item it was first read as. What cannot be restored (an unknown type or tag, a
    /// malformed value, a reference to nothing) is left out and named in
    /// Skipped by its path in the document, for the loader to report. An
    /// object the writer deferred (a reference to an id of the outermost
    /// node's "deferred" list) is made where it is first met, as a nested one
    /// would be, and filled once the node that met it is done, in the order
    /// met, so the reader recurses no deeper than the writer nested.
    /// </summary>
    internal sealed class ObjectGraphReader
    {
        private readonly Dictionary<int, StandInObject> _objects = new();
        private readonly List<string> _skipped = new();
        private readonly List<(StandInObject Target, int Owner)> _owners = new();
        private readonly ReadObjects _read = new();
        private readonly Dictionary<int, (JsonObject Node, string Path)> _deferredNodes = new();
        private readonly Queue<(StandInObject Target, JsonObject Node, string Path)> _deferred = new();
        private StandInObject? _container; // the object whose properties or items are being read
        private bool _readingItems; // whether the values being read are the container's items
        private int _depth; // calls of the public members under way

        public IReadOnlyList<string> Skipped => _skipped;

        /// <summary>A new object from its JSON, or the object a reference names; null when it cannot be restored.</summary>
        public StandInObject? Object(JsonNode? node, string path)
        {
            bool outermost = Enter(node, path);
            try
            {
                StandInObject? read = ReadObject(node, path);
                if (outermost)
                    ReadDeferred();
                return read;
            }
            finally
            {
                Leave();
            }
        }

        private StandInObject? ReadObject(JsonNode? node, string path)
        {
            if (node is not JsonObject fields)
                return Skip<StandInObject>(path);
            if (fields["ref"] is JsonNode reference)
                return Int(reference) is not int id ? Skip<StandInObject>(path)
                       : _objects.TryGetValue(id, out StandInObject? known) ? Referenced(known)
                       : _deferredNodes.Remove(id, out (JsonObject Node, string Path) deferred) ? MakeDeferred(id, deferred.Node, deferred.Path)
                       : Skip<StandInObject>(path);
            if (New(fields) is not StandInObject made)
                return Skip<StandInObject>(path);
            FillObject(made, fields, path, keep: null);
            return made;
        }

        /// <summary>An object read before, met again: noted for the check of the whole read (ReadObjects).</summary>
        private StandInObject Referenced(StandInObject known)
        {
            if (_container != null)
                _read.Referenced(_container, known, _readingItems);
            return known;
        }

        /// <summary>
        /// A deferred object, made where it is first met and filled later
        /// (ReadDeferred); its path is its place in the "deferred" list, so that
        /// paths stay short however deep the objects nest.
        /// </summary>
        private StandInObject? MakeDeferred(int id, JsonObject node, string path)
        {
            if (New(node) is not StandInObject made)
                return Skip<StandInObject>(path);
            _objects[id] = made;
            _deferred.Enqueue((made, node, path));
            return made;
        }

        /// <summary>A new object of the node's library type, held by the container; null for a type the library does not know.</summary>
        private StandInObject? New(JsonObject node)
        {
            Type? type = LibraryTypes.ObjectType(Text(node["type"]));
            if (type == null)
                return null;
            var made = (StandInObject)StandInFactory.Create(type);
            made.Owner = _container;
            _read.Made(made);
            return made;
        }

        /// <summary>Starts a public call; the outermost one takes the deferred objects of the node it reads.</summary>
        private bool Enter(JsonNode? node, string path)
        {
            bool outermost = _depth++ == 0;
            if (outermost && node is JsonObject { } fields && fields["deferred"] is JsonArray deferred)
            {
                for (int k = 0; k < deferred.Count; k++)
                {
                    if (deferred[k] is JsonObject kept && Int(kept["id"]) is int id)
                        _deferredNodes[id] = (kept, $"{path}.deferred[{k}]");
                }
            }
            return outermost;
        }

        /// <summary>Fills the deferred objects met so far, and those they meet, in the order met.</summary>
        private void ReadDeferred()
        {
            while (_deferred.TryDequeue(out (StandInObject Target, JsonObject Node, string Path) next))
                FillObject(next.Target, next.Node, next.Path, keep: null);
            _deferredNodes.Clear();
        }

        /// <summary>
        /// Ends a public call; the outermost one gives the objects read so far
        /// the owners their "owner" names, and refuses a document in which an
        /// object is its own ancestor (ReadObjects).
        /// </summary>
        private void Leave()
        {
            if (--_depth > 0)
                return;
            _owners.RemoveAll(entry =>
            {
                if (!_objects.TryGetValue(entry.Owner, out StandInObject? owner))
                    return false;
                _read.NamedOwner(entry.Target, owner);
                return true;
            });
            _read.Finish();
        }

        /// <summary>Fills `target` from its JSON; `keep` chooses the properties restored (all when null).</summary>
        public void Fill(StandInObject target, JsonObject node, string path, Func<string, bool>? keep = null)
        {
            bool outermost = Enter(node, path);
            try
            {
                FillObject(target, node, path, keep);
                if (outermost)
                    ReadDeferred();
            }
            finally
            {
                Leave();
            }
        }

        private void FillObject(StandInObject target, JsonObject node, string path, Func<string, bool>? keep)
        {
            if (Int(node["id"]) is int id)
                _objects[id] = target;
            _read.Made(target);
            if (Int(node["owner"]) is int owner)
                _owners.Add((target, owner));
            StandInObject? outer = _container;
            bool outerItems = _readingItems;
            _container = target;
            _readingItems = false;
            try
            {
                FillContent(target, node, path, keep);
            }
            finally
            {
                _container = outer;
                _readingItems = outerItems;
            }
        }

        private void FillContent(StandInObject target, JsonObject node, string path, Func<string, bool>? keep)
        {
            if (node["properties"] is JsonObject properties)
            {
                foreach (KeyValuePair<string, JsonNode?> property in properties)
                {
                    if ((keep == null || keep(property.Key)) &&
                        TryRead(property.Value, $"{path}.{property.Key}", out object? value))
                        target.PropertyStore[property.Key] = value;
                }
            }
            if (target is IDocumentState own)
            {
                own.LoadState(node["state"], this, path + ".state");
            }
            else if (node["items"] is JsonArray items)
            {
                _readingItems = true;
                for (int k = 0; k < items.Count; k++)
                {
                    if (TryRead(items[k], $"{path}.items[{k}]", out object? item))
                        target.ItemList.Add(item);
                }
            }
        }

        /// <summary>The value a JSON value stands for; false (and the path skipped) when it cannot be restored.</summary>
        public bool TryValue(JsonNode? node, string path, out object? value)
        {
            _depth++;
            try
            {
                return TryRead(node, path, out value);
            }
            finally
            {
                Leave();
            }
        }

        private bool TryRead(JsonNode? node, string path, out object? value)
        {
            try
            {
                value = Decode(node, path);
            }
            catch (Exception error) when (error is FormatException or InvalidOperationException or OverflowException or
                                          ArgumentException or JsonException)
            {
                value = Unrestored;
            }
            if (ReferenceEquals(value, Reported))
            {
                value = null;
                return false;
            }
            if (ReferenceEquals(value, Unrestored))
            {
                value = null;
                _skipped.Add(path);
                return false;
            }
            return true;
        }

        /// <summary>Notes that what stands at `path` could not be restored.</summary>
        public T? Skip<T>(string path) where T : class
        {
            _skipped.Add(path);
            return null;
        }

        public static string? Text(JsonNode? node) =>
            node is JsonValue value && value.TryGetValue(out string? text) ? text : null;

        public static int? Int(JsonNode? node) =>
            node is JsonValue value && value.TryGetValue(out int number) ? number : null;

        /// <summary>A value that cannot be restored; and one whose path Object has noted already.</summary>
        private static readonly object Unrestored = new();
        private static readonly object Reported = new();

        private object? Decode(JsonNode? node, string path)
        {
            switch (node)
            {
                case null:
                    return null;
                case JsonValue plain when plain.TryGetValue(out string? text):
                    return text;
                case JsonValue plain when plain.TryGetValue(out bool flag):
                    return flag;
                case JsonObject fields when fields.ContainsKey("type") || fields.ContainsKey("ref"):
                    return ReadObject(fields, path) ?? Reported;
                case JsonObject fields when fields.ContainsKey("enum"):
                    Type? type = LibraryTypes.EnumType(Text(fields["enum"]));
                    return type == null ? Unrestored : Enum.ToObject(type, Part(fields["value"]).GetValue<long>());
                case JsonObject { Count: 1 } fields when fields["array"] is JsonArray items:
                    var values = new List<object?>(items.Count);
                    for (int k = 0; k < items.Count; k++)
                    {
                        if (TryRead(items[k], $"{path}[{k}]", out object? item))
                            values.Add(item);
                    }
                    return values.ToArray();
                case JsonObject { Count: 1 } fields:
                    (string tag, JsonNode? content) = fields.First();
                    return content == null ? Unrestored : Tagged(tag, content);
                default:
                    return Unrestored;
            }
        }

        private static object Tagged(string tag, JsonNode content) => tag switch
        {
            "int" => content.GetValue<int>(),
            "long" => content.GetValue<long>(),
            "short" => content.GetValue<short>(),
            "sbyte" => content.GetValue<sbyte>(),
            "byte" => content.GetValue<byte>(),
            "ushort" => content.GetValue<ushort>(),
            "uint" => content.GetValue<uint>(),
            "ulong" => content.GetValue<ulong>(),
            "float" => Float(content),
            "double" => double.Parse(content.GetValue<string>(), NumberStyles.Float, CultureInfo.InvariantCulture),
            "char" => content.GetValueKind() == JsonValueKind.Number ? (char)content.GetValue<ushort>()
                                                                     : char.Parse(content.GetValue<string>()),
            "utf16" => DocumentText.FromUnits(content),
            "datetime" => DateTime.Parse(content.GetValue<string>(), CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind),
            "datetimeoffset" => DateTimeOffset.Parse(content.GetValue<string>(), CultureInfo.InvariantCulture,
                                                     DateTimeStyles.RoundtripKind),
            "decimal" => decimal.Parse(content.GetValue<string>(), NumberStyles.Number, CultureInfo.InvariantCulture),
            "timespan" => new TimeSpan(content.GetValue<long>()),
            "guid" => Guid.Parse(content.GetValue<string>()),
            "bytes" => Convert.FromBase64String(content.GetValue<string>()),
            "floats" => content.AsArray().Select(number => Float(Part(number))).ToArray(),
            "color" => Color.FromArgb(content.GetValue<int>()),
            "pointf" => new PointF(Float(Part(content[0])), Float(Part(content[1]))),
            "sizef" => new SizeF(Float(Part(content[0])), Float(Part(content[1]))),
            "size" => new Size(Part(content[0]).GetValue<int>(), Part(content[1]).GetValue<int>()),
            "rectanglef" => new RectangleF(Float(Part(content[0])), Float(Part(content[1])), Float(Part(content[2])),
                                           Float(Part(content[3]))),
            _ => Unrestored,
        };

        /// <summary>A part of a value that must be there.</summary>
        private static JsonNode Part(JsonNode? node) => node ?? throw new FormatException("a part of the value is missing");

        private static float Float(JsonNode content) =>
            float.Parse(content.GetValue<string>(), NumberStyles.Float, CultureInfo.InvariantCulture);
    }
}
