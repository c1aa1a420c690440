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
    /// Restores what ObjectGraphWriter wrote, and what it wrote in the
    /// format's first version (every object with its "owner", type names in
    /// full, floats as text), streamed from a Utf8JsonReader object by object
    /// (over a DocumentInput, which refills it as it goes):
    /// no tree of the document is built. Objects are made only of the
    /// library's own stand-in types (LibraryTypes) and filled without running
    /// their setters. An object's owner is the one its "owner" names, or else
    /// the object whose property or item it was first read as. What cannot be
    /// restored (an unknown type or tag, a malformed value, a reference to
    /// nothing) is left out and named in Skipped by its path in the document,
    /// for the loader to report. A reference to an object whose node comes
    /// later (one the writer deferred) is filled in when that node is read;
    /// the object belongs where it was first referred to. Once the outermost
    /// call is done, the named owners are given and the whole read is checked
    /// (ReadObjects). Object, Fill and TryValue read the small parts of a
    /// document that are kept as nodes.
    /// </summary>
    internal sealed class ObjectGraphReader
    {
        private readonly ObjectsById _objects = new();
        private readonly List<string> _skipped = new();
        private readonly ChunkedList<(StandInObject Target, int Owner)> _owners = new();
        private readonly Dictionary<int, List<Slot>> _unmet = new();
        private readonly ReadObjects _read = new();
        private readonly List<Segment> _path = new(); // the segments of the path being read, made into text only when a path is noted
        private readonly NameTable _names = new();
        private readonly Dictionary<string, Type?> _types = new(StringComparer.Ordinal);
        private readonly Dictionary<string, Type?> _enums = new(StringComparer.Ordinal);
        private readonly Dictionary<Type, Sizes> _sizes = new();
        private DocumentInput? _input; // what the call under way reads from
        private StandInObject? _container; // the object whose properties or items are being read
        private bool _readingItems; // whether the values being read are the container's items
        private int _depth; // calls of the public members under way

        /// <summary>A place that refers to an object whose node has not been read yet: a property, or an item by its index.</summary>
        private sealed record Slot(StandInObject Holder, string? Property, int Item, string Path);

        /// <summary>A reference to an object whose node has not been read yet.</summary>
        private sealed record Unmet(int Id);

        /// <summary>
        /// How many properties and items the object of a type read last had:
        /// the room made at once for the next one's, which a document's objects
        /// of one type mostly have as many of, so that a store or a list read
        /// is seldom grown, nor left larger than it holds.
        /// </summary>
        private sealed class Sizes
        {
            public int Properties;
            public int Items;
        }

        /// <summary>A segment of a path: `Text`, then `[Index]` when Index is 0 or more; a null Text starts a public call's path.</summary>
        private readonly record struct Segment(string? Text, int Index = -1)
        {
            public static readonly Segment CallStart = new(null);

            public override string ToString() => Index < 0 ? Text! : $"{Text}[{Index}]";
        }

        public IReadOnlyList<string> Skipped => _skipped;

        public static readonly JsonReaderOptions Options = new() { MaxDepth = DocumentFile.MaxDepth };

        /// <summary>
        /// Fills `target` from the object node at `json` (its StartObject),
        /// which reads from `input`; `keep` chooses the properties restored
        /// (all when null).
        /// </summary>
        public void Fill(StandInObject target, ref Utf8JsonReader json, DocumentInput input, string path, Func<string, bool>? keep = null)
        {
            _depth++;
            int mark = Enter(path);
            DocumentInput? outer = _input;
            _input = input;
            try
            {
                ReadNode(ref json, target, keep);
            }
            finally
            {
                _input = outer;
                _path.RemoveRange(mark, _path.Count - mark);
                Leave();
            }
        }

        /// <summary>A new object from its JSON, or the object a reference names; null when it cannot be restored.</summary>
        public StandInObject? Object(JsonNode? node, string path)
        {
            if (node is not JsonObject)
                return Skip<StandInObject>(path);
            return TryValue(node, path, out object? value) ? value as StandInObject : null;
        }

        /// <summary>The value a JSON value stands for; false (and the path skipped) when it cannot be restored.</summary>
        public bool TryValue(JsonNode? node, string path, out object? value)
        {
            using var input = new DocumentInput(JsonSerializer.SerializeToUtf8Bytes(node));
            Utf8JsonReader json = input.Start(Options);
            json.Read();
            _depth++;
            int mark = Enter(path);
            DocumentInput? outer = _input;
            _input = input;
            try
            {
                value = Value(ref json);
                return Restored(ref value);
            }
            finally
            {
                _input = outer;
                _path.RemoveRange(mark, _path.Count - mark);
                Leave();
            }
        }

        /// <summary>Starts the path of a public call (`path` itself, the calls under way set aside); gives where it starts.</summary>
        private int Enter(string path)
        {
            int mark = _path.Count;
            _path.Add(Segment.CallStart);
            _path.Add(new Segment(path));
            return mark;
        }

        /// <summary>The path in the document of what is being read: the segments since the last call's start.</summary>
        private string Here()
        {
            int start = _path.LastIndexOf(Segment.CallStart) + 1;
            return string.Concat(_path.Skip(start));
        }

        /// <summary>Notes that what is being read could not be restored.</summary>
        private void SkipHere() => _skipped.Add(Here());

        /// <summary>
        /// Ends a public call; the outermost one drops the references to
        /// objects the document never gave, gives the objects read so far the
        /// owners their "owner" names, refuses a document in which an object is
        /// its own ancestor (ReadObjects), and forgets the objects by id (a
        /// later call's references do not reach them), so that the tables of
        /// a read are not kept while the loader works on the deck.
        /// </summary>
        private void Leave()
        {
            if (--_depth > 0)
                return;
            DropUnmet();
            for (int k = 0; k < _owners.Count; k++)
            {
                (StandInObject target, int id) = _owners[k];
                if (_objects.TryGet(id, out StandInObject? owner))
                    _read.NamedOwner(target, owner!);
            }
            _owners.Clear();
            _objects.Clear();
            _read.Finish();
        }

        /// <summary>Takes out the places that refer to objects the document never gave, each noted as skipped.</summary>
        private void DropUnmet()
        {
            foreach (Slot slot in _unmet.Values.SelectMany(slots => slots).OrderByDescending(slot => slot.Item))
            {
                if (slot.Property != null)
                    slot.Holder.PropertyStore.Remove(slot.Property);
                else
                    slot.Holder.ItemList.RemoveAt(slot.Item);
                _skipped.Add(slot.Path);
            }
            _unmet.Clear();
        }

        /// <summary>Reads the next token; a document that ends early is malformed.</summary>
        private JsonTokenType Next(ref Utf8JsonReader json) => _input!.Next(ref json);

        /// <summary>Skips the token at `json` and what it holds (Utf8JsonReader.Skip, refilling the input as needed).</summary>
        private void SkipValue(ref Utf8JsonReader json) => _input!.Skip(ref json);

        /// <summary>
        /// Reads the object node at `json` into `target`, or into a new object
        /// of the node's type when `target` is null; null (the rest of the
        /// node skipped) for a type the library does not know.
        /// </summary>
        private StandInObject? ReadNode(ref Utf8JsonReader json, StandInObject? target, Func<string, bool>? keep)
        {
            StandInObject? made = target;
            if (target != null)
                _read.Made(target);
            int? id = null;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                string member = _names.Of(ref json);
                JsonNode? state = null;
                if (member == "state" && made is IDocumentState)
                    state = _input!.Node(ref json); // kept as a node
                else
                    Next(ref json);
                if (member == "id")
                {
                    id = json.TokenType == JsonTokenType.Number && json.TryGetInt32(out int number) ? number : null;
                    if (id is int given && made != null)
                        Register(given, made);
                }
                else if (member == "type" && made == null)
                {
                    made = New(json.TokenType == JsonTokenType.String ? _names.Of(ref json) : null, id);
                    if (made == null)
                    {
                        SkipRest(ref json);
                        return Skip<StandInObject>(Here());
                    }
                    if (id is int given)
                        Register(given, made);
                }
                else if (member == "owner" && made != null && json.TokenType == JsonTokenType.Number && json.TryGetInt32(out int owner))
                {
                    _owners.Add((made, owner));
                }
                else if (member == "deferred" && json.TokenType == JsonTokenType.StartArray)
                {
                    int mark = _path.Count;
                    for (int k = 0; Next(ref json) == JsonTokenType.StartObject; k++)
                    {
                        _path.Add(new Segment(".deferred", k));
                        ReadNode(ref json, null, null);
                        _path.RemoveAt(mark);
                    }
                }
                else if (made != null && member is "properties" or "items" or "state")
                {
                    StandInObject? outer = _container;
                    bool outerItems = _readingItems;
                    _container = made;
                    try
                    {
                        ReadContent(ref json, made, member, keep, state, target == null ? SizesOf(made) : null);
                    }
                    finally
                    {
                        _container = outer;
                        _readingItems = outerItems;
                    }
                }
                else
                {
                    SkipValue(ref json);
                    if (member is "properties" or "items" or "state")
                        _skipped.Add($"{Here()}.{member}");
                }
            }
            return made;
        }

        /// <summary>Skips the rest of the object whose member `json` stands at.</summary>
        private void SkipRest(ref Utf8JsonReader json)
        {
            SkipValue(ref json);
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                Next(ref json);
                SkipValue(ref json);
            }
        }

        /// <summary>
        /// Reads one member of an object node that holds what it keeps: its
        /// properties, items or state (read as a node). `expected` gives the
        /// room to make for a new object's properties and items, and learns
        /// how many it had.
        /// </summary>
        private void ReadContent(ref Utf8JsonReader json, StandInObject target, string member, Func<string, bool>? keep, JsonNode? state,
                                 Sizes? expected)
        {
            int mark = _path.Count;
            switch (member)
            {
                case "properties" when json.TokenType == JsonTokenType.StartObject:
                    _readingItems = false;
                    bool reserved = expected != null && target.PropertyStore.Reserve(expected.Properties);
                    while (Next(ref json) == JsonTokenType.PropertyName)
                    {
                        string name = _names.Of(ref json);
                        Next(ref json);
                        if (keep != null && !keep(name))
                        {
                            SkipValue(ref json);
                            continue;
                        }
                        _path.Add(new Segment("."));
                        _path.Add(new Segment(name));
                        object? value = Value(ref json);
                        if (value is Unmet unmet)
                            Await(unmet, new Slot(target, name, -1, Here()));
                        else if (Restored(ref value))
                            target.PropertyStore[name] = value;
                        _path.RemoveRange(mark, 2);
                    }
                    if (expected == null)
                        break;
                    if (reserved && target.PropertyStore.Count < expected.Properties)
                        target.PropertyStore.TrimExcess();
                    expected.Properties = target.PropertyStore.Count;
                    break;
                case "items" when json.TokenType == JsonTokenType.StartArray && target is not IDocumentState:
                    _readingItems = true;
                    bool reservedItems = expected is { Items: > 0 } && target.ReserveItems(expected.Items);
                    for (int k = 0; Next(ref json) != JsonTokenType.EndArray; k++)
                    {
                        _path.Add(new Segment(".items", k));
                        object? item = Value(ref json);
                        if (item is Unmet unmet)
                        {
                            Await(unmet, new Slot(target, null, target.ItemList.Count, Here()));
                            target.ItemList.Add(null);
                        }
                        else if (Restored(ref item))
                        {
                            target.ItemList.Add(item);
                        }
                        _path.RemoveAt(mark);
                    }
                    if (expected == null)
                        break;
                    if (reservedItems && target.HeldItems.Length < expected.Items)
                        target.TrimItems();
                    expected.Items = target.HeldItems.Length;
                    break;
                case "state" when target is IDocumentState own:
                    own.LoadState(state, this, Here() + ".state");
                    break;
                default:
                    SkipValue(ref json);
                    _skipped.Add($"{Here()}.{member}");
                    break;
            }
        }

        private Sizes SizesOf(StandInObject made)
        {
            if (!_sizes.TryGetValue(made.GetType(), out Sizes? sizes))
                _sizes[made.GetType()] = sizes = new Sizes();
            return sizes;
        }

        /// <summary>Notes where an object not read yet goes, once its node is read.</summary>
        private void Await(Unmet unmet, Slot slot)
        {
            if (!_unmet.TryGetValue(unmet.Id, out List<Slot>? slots))
                _unmet[unmet.Id] = slots = new List<Slot>();
            slots.Add(slot);
        }

        /// <summary>Keeps the object of an id, and puts it in the places that referred to it before its node came.</summary>
        private void Register(int id, StandInObject made)
        {
            _objects.Set(id, made);
            if (!_unmet.Remove(id, out List<Slot>? slots))
                return;
            foreach (Slot slot in slots)
            {
                if (slot.Property != null)
                    slot.Holder.PropertyStore[slot.Property] = made;
                else
                    slot.Holder.ItemList[slot.Item] = made;
                _read.Referenced(slot.Holder, made, slot.Property == null);
            }
        }

        /// <summary>
        /// A new object of a library type; null for a type the library does not
        /// know. It belongs to the object it is read in, or, for an object
        /// referred to before its node, to the first object that referred to it.
        /// </summary>
        private StandInObject? New(string? typeName, int? id)
        {
            if (typeName == null || !_types.TryGetValue(typeName, out Type? type))
                _types[typeName ?? ""] = type = LibraryTypes.ObjectType(typeName);
            if (type == null)
                return null;
            var made = (StandInObject)StandInFactory.Create(type);
            made.Owner = id is int given && _unmet.TryGetValue(given, out List<Slot>? slots) ? slots[0].Holder : _container;
            _read.Made(made);
            return made;
        }

        /// <summary>An object read before, met again: noted for the check of the whole read (ReadObjects).</summary>
        private StandInObject Referenced(StandInObject known)
        {
            if (_container != null)
                _read.Referenced(_container, known, _readingItems);
            return known;
        }

        /// <summary>Whether a value read can be kept; a value that cannot is noted as skipped (once) and made null.</summary>
        private bool Restored(ref object? value)
        {
            if (ReferenceEquals(value, Reported))
            {
                value = null;
                return false;
            }
            if (ReferenceEquals(value, Unrestored) || value is Unmet)
            {
                value = null;
                SkipHere();
                return false;
            }
            return true;
        }

        /// <summary>A value that cannot be restored; and one whose path has been noted already.</summary>
        private static readonly object Unrestored = new();
        private static readonly object Reported = new();

        /// <summary>The value at `json`, read to its end: Unrestored, Reported or Unmet where it is no value to keep.</summary>
        private object? Value(ref Utf8JsonReader json)
        {
            switch (json.TokenType)
            {
                case JsonTokenType.Null:
                    return null;
                case JsonTokenType.String:
                    try
                    {
                        return json.GetString();
                    }
                    catch (InvalidOperationException)
                    {
                        return Unrestored;
                    }
                case JsonTokenType.True:
                case JsonTokenType.False:
                    return json.GetBoolean();
                case JsonTokenType.Number:
                    return json.TryGetSingle(out float number) && float.IsFinite(number) ? number : Unrestored;
                case JsonTokenType.StartObject:
                    Utf8JsonReader peek = _input!.Peek(ref json);
                    string? first = peek.TokenType == JsonTokenType.PropertyName ? _names.Of(ref peek) : null;
                    switch (first)
                    {
                        case "ref":
                            return Reference(ref json);
                        case "id" or "type":
                            return ReadNode(ref json, null, null) ?? Reported;
                        case "array":
                            return Array(ref json);
                        case "enum" or "value":
                            return Enumerated(ref json);
                        default:
                            return Tagged(ref json);
                    }
                default:
                    SkipValue(ref json);
                    return Unrestored;
            }
        }

        /// <summary>The object {"ref": id} names: read already, or Unmet until its node comes.</summary>
        private object Reference(ref Utf8JsonReader json)
        {
            int? id = null;
            int members = 0;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                members++;
                Next(ref json);
                if (json.TokenType == JsonTokenType.Number && json.TryGetInt32(out int number))
                    id = number;
                SkipValue(ref json);
            }
            if (members != 1 || id is not int given)
                return Unrestored;
            return _objects.TryGet(given, out StandInObject? known) ? Referenced(known!) : new Unmet(given);
        }

        /// <summary>An Object value given as a list: {"array": [...]}, its values restored as far as they can be.</summary>
        private object Array(ref Utf8JsonReader json)
        {
            Next(ref json); // "array"
            if (Next(ref json) != JsonTokenType.StartArray)
            {
                SkipRest(ref json);
                return Unrestored;
            }
            var values = new List<object?>();
            int mark = _path.Count;
            for (int k = 0; Next(ref json) != JsonTokenType.EndArray; k++)
            {
                _path.Add(new Segment("", k));
                object? item = Value(ref json);
                if (Restored(ref item))
                    values.Add(item);
                _path.RemoveAt(mark);
            }
            if (Next(ref json) != JsonTokenType.EndObject)
            {
                SkipRest(ref json);
                return Unrestored;
            }
            return values.ToArray();
        }

        /// <summary>A library enumeration's member: {"enum": name, "value": number}.</summary>
        private object Enumerated(ref Utf8JsonReader json)
        {
            Type? type = null;
            long? value = null;
            int members = 0;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                members++;
                string member = _names.Of(ref json);
                Next(ref json);
                if (member == "enum" && json.TokenType == JsonTokenType.String)
                {
                    string name = _names.Of(ref json);
                    if (!_enums.TryGetValue(name, out type))
                        _enums[name] = type = LibraryTypes.EnumType(name);
                }
                else if (member == "value" && json.TokenType == JsonTokenType.Number && json.TryGetInt64(out long number))
                {
                    value = number;
                }
                SkipValue(ref json);
            }
            return members == 2 && type != null && value is long given ? Enum.ToObject(type, given) : Unrestored;
        }

        /// <summary>A value of one tagged member ({"int": 3}); Unrestored for an unknown tag or a malformed value.</summary>
        private object Tagged(ref Utf8JsonReader json)
        {
            Next(ref json);
            string tag = _names.Of(ref json);
            Next(ref json);
            object value;
            int depth = json.CurrentDepth;
            try
            {
                value = TaggedValue(tag, ref json);
            }
            catch (Exception error) when (error is FormatException or InvalidOperationException or OverflowException or
                                          ArgumentException)
            {
                value = Unrestored;
                if (json.CurrentDepth == depth)
                    SkipValue(ref json); // the value itself, with what it holds
                else
                    while (json.CurrentDepth > depth || json.TokenType != JsonTokenType.EndArray)
                        Next(ref json); // to the end of the array the value is
            }
            if (Next(ref json) != JsonTokenType.EndObject)
            {
                SkipRest(ref json);
                return Unrestored;
            }
            return value;
        }

        /// <summary>The value of a tag, read from its token (an array read to its end); a value of the wrong kind throws.</summary>
        private object TaggedValue(string tag, ref Utf8JsonReader json)
        {
            switch (tag)
            {
                case "int": return json.GetInt32();
                case "long": return json.GetInt64();
                case "short": return json.GetInt16();
                case "sbyte": return json.GetSByte();
                case "byte": return json.GetByte();
                case "ushort": return json.GetUInt16();
                case "uint": return json.GetUInt32();
                case "ulong": return json.GetUInt64();
                case "float": return Float(ref json);
                case "double":
                    return json.TokenType == JsonTokenType.Number
                        ? json.GetDouble()
                        : double.Parse(json.GetString()!, NumberStyles.Float, CultureInfo.InvariantCulture);
                case "char": return json.TokenType == JsonTokenType.Number ? (char)json.GetUInt16() : char.Parse(json.GetString()!);
                // The round-trip form a writer writes is read first: a free-form parse builds the culture's tables.
                case "datetime":
                    return DateTime.TryParseExact(json.GetString(), "o", CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind, out DateTime moment)
                        ? moment
                        : DateTime.Parse(json.GetString()!, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind);
                case "datetimeoffset":
                    return DateTimeOffset.TryParseExact(json.GetString(), "o", CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind, out DateTimeOffset instant)
                        ? instant
                        : DateTimeOffset.Parse(json.GetString()!, CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind);
                case "decimal": return decimal.Parse(json.GetString()!, NumberStyles.Number, CultureInfo.InvariantCulture);
                case "timespan": return new TimeSpan(json.GetInt64());
                case "guid": return Guid.Parse(json.GetString()!);
                case "bytes": return json.GetBytesFromBase64();
                case "color": return Color.FromArgb(json.GetInt32());
                case "utf16": return new string(Numbers(ref json, (ref Utf8JsonReader unit) => (char)unit.GetUInt16()));
                case "floats": return Numbers(ref json, Float);
                case "pointf": return Parts(Numbers(ref json, Float), 2, p => new PointF(p[0], p[1]));
                case "sizef": return Parts(Numbers(ref json, Float), 2, p => new SizeF(p[0], p[1]));
                case "rectanglef": return Parts(Numbers(ref json, Float), 4, p => new RectangleF(p[0], p[1], p[2], p[3]));
                case "size": return Parts(Numbers(ref json, (ref Utf8JsonReader n) => n.GetInt32()), 2, p => new Size(p[0], p[1]));
                default:
                    SkipValue(ref json);
                    return Unrestored;
            }
        }

        private delegate T Reading<T>(ref Utf8JsonReader json);

        /// <summary>The values of the array at `json`, each read by `read`; the reader ends on the array's end.</summary>
        private T[] Numbers<T>(ref Utf8JsonReader json, Reading<T> read)
        {
            if (json.TokenType != JsonTokenType.StartArray)
                throw new FormatException("an array is missing");
            var values = new List<T>();
            while (Next(ref json) != JsonTokenType.EndArray)
                values.Add(read(ref json));
            return values.ToArray();
        }

        private static object Parts<T>(T[] parts, int count, Func<T[], object> make) =>
            parts.Length == count ? make(parts) : throw new FormatException($"{count} parts are needed");

        /// <summary>A float: a JSON number, or its round-trip text (the first version, and what JSON has no number for).</summary>
        private static float Float(ref Utf8JsonReader json) =>
            json.TokenType == JsonTokenType.Number
                ? json.GetSingle()
                : float.Parse(json.GetString()!, NumberStyles.Float, CultureInfo.InvariantCulture);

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

        /// <summary>
        /// The names a document repeats (members, properties, types), each
        /// kept once, so that reading one makes no new string.
        /// </summary>
        private sealed class NameTable
        {
            private readonly HashSet<string> _names = new(StringComparer.Ordinal);

            public string Of(ref Utf8JsonReader json)
            {
                int length = json.HasValueSequence ? (int)json.ValueSequence.Length : json.ValueSpan.Length;
                if (length > 256 || json.ValueIsEscaped)
                    return json.GetString()!;
                Span<char> chars = stackalloc char[length];
                int count = json.CopyString(chars);
                var lookup = _names.GetAlternateLookup<ReadOnlySpan<char>>();
                if (lookup.TryGetValue(chars[..count], out string? known))
                    return known;
                string name = new(chars[..count]);
                _names.Add(name);
                return name;
            }
        }
    }
}
