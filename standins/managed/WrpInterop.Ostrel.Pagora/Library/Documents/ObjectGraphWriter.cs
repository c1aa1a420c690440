using System;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
using System.Text.Encodings.Web;
using System.Text.Json;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Writes stand-in objects and the values of their property stores as
    /// JSON, streamed to a Utf8JsonWriter object by object: no tree of the
    /// document is built. An object is {"id", "type", "properties", "items",
    /// "owner"}, where "type" is the library's name of its type
    /// (LibraryTypes), "properties" maps property names to values (in name
    /// order), "items" lists the item list (or "state" holds what an
    /// IDocumentState object keeps itself) and "owner" is the id of the
    /// object's owner when that is not the object it is written in (the
    /// default a reader gives) and lies in the document (InDocument: an
    /// object the document holds as its own whose owner lies outside it is
    /// refused); an object met a second time is {"ref": id}.
    /// Empty members are left out. Values: strings, booleans and finite
    /// floats as themselves, null as null, every other value as one tagged
    /// member ({"int": 3}, {"double": 0.1}, {"datetime":
    /// "2024-05-01T10:00:00Z"}, {"decimal": "1.50"}, {"enum": "ViewType",
    /// "value": 1}, {"array": [...]} for an Object value given as a Python
    /// list, {"float": "NaN"} for a float JSON has no number for, ...). A
    /// string or char holding a lone surrogate, which JSON text cannot hold,
    /// is kept as its UTF-16 units ({"utf16": [...]}, {"char": 55296}). A
    /// value of another kind (a Python object handed over, a .NET object that
    /// is no stand-in) is left out. Write leaves out the children a reader
    /// makes again by itself, as they are (RebuiltChildren).
    ///
    /// Objects nest inside their owners up to InlineDepth objects deep; an
    /// object met deeper is written as {"ref": id} and its node goes to the
    /// "deferred" list at the end of the outermost object written, in the
    /// order met (their own objects nest again from there). However deeply a
    /// user nests groups or diagram nodes, the JSON stays shallow.
    ///
    /// Write writes one document: ids are kept only for the objects it may
    /// meet more than once, as references or as owners (DocumentReferences).
    /// Every object written is given the identifiers it lacks first, and an
    /// identifier that follows from the item before it is left out
    /// (DocumentIdentifiers).
    ///
    /// Object, Values and TryValue give the JSON of what they write as nodes,
    /// for the small parts of a document kept apart (an object's own state,
    /// the document properties a presentation's information rebinds).
    /// </summary>
    internal sealed class ObjectGraphWriter
    {
        private readonly Dictionary<object, (int Id, bool Written)> _ids = new(ReferenceEqualityComparer.Instance);
        private readonly List<KeyValuePair<string, object?>> _properties = new(); // of the objects being written, one inside the other
        private readonly Queue<(StandInObject Value, int Id, StandInObject? Container, StandInObject? Previous)> _deferred = new();
        private readonly DocumentSubset? _subset;
        private DocumentReferences? _references; // of the document being written
        private StandInObject? _root; // the topmost owner of the document being written
        private readonly Dictionary<StandInObject, bool> _inDocument = new(ReferenceEqualityComparer.Instance); // of the owners named and those up from them (InDocument)
        private readonly List<StandInObject> _walked = new();
        private readonly ListedOnce _listedOnce = new(); // where the lists written hold an item again (CheckListedOnce)
        private RebuiltChildren? _rebuilt; // of the document being written
        private List<(StandInObject Owner, StandInObject Value, StandInObject? Holder)>? _ownersAhead; // owners named before they were written (NamedOwner)
        private int _nextId;
        private Utf8JsonWriter? _out;
        private StandInObject? _container; // the object whose properties or items are being written
        private object? _previousItem; // the item of the container written before the one being written
        private int _depth; // calls of the public members under way
        private int _nesting; // objects being written, one inside the other
        private bool _defers; // whether the outermost call is an object's, which takes the deferred list

        /// <summary>Objects nested deeper than this are written in the outermost object's "deferred" list.</summary>
        public const int InlineDepth = 16;

        /// <summary>The most bytes the writer holds before it passes them on to its stream.</summary>
        private const int HeldBytes = 64 * 1024;

        /// <summary>How the document's JSON is written: compact, with text other than JSON's own characters unescaped.</summary>
        public static readonly JsonWriterOptions Options = new()
        {
            Encoder = JavaScriptEncoder.UnsafeRelaxedJsonEscaping,
            MaxDepth = DocumentFile.MaxDepth,
            SkipValidation = false,
        };

        /// <param name="firstId">The id of the first object written (ids are unique in a document).</param>
        /// <param name="subset">
        /// What a document of chosen slides leaves out: the writer leaves out
        /// every reference to it too, and every object that goes with it on
        /// removal (IsLeftOut).
        /// </param>
        public ObjectGraphWriter(int firstId = 1, DocumentSubset? subset = null)
        {
            _nextId = firstId;
            _subset = subset;
        }

        /// <summary>
        /// Writes the object (with the deferred list of those nested too deep)
        /// to `output`, without the children a reader makes again by itself
        /// (RebuiltChildren); `keep` chooses the properties written.
        /// </summary>
        public void Write(Utf8JsonWriter output, StandInObject value, Func<string, bool>? keep)
        {
            Utf8JsonWriter? outer = _out;
            _out = output;
            if (_depth == 0)
            {
                _root = Owners.Root(value);
                _references = new DocumentReferences(value, _subset);
                _rebuilt = new RebuiltChildren(_references);
            }
            try
            {
                Call(() => WriteOutermost(value, keep));
                if (_depth == 0)
                    CheckOwnersWritten();
            }
            finally
            {
                _out = outer;
                if (_depth == 0)
                {
                    _ownersAhead = null;
                    _root = null;
                    _references = null;
                    _rebuilt = null;
                    _inDocument.Clear();
                }
            }
        }

        /// <summary>The JSON of the object; `keep` chooses the properties written (all when null).</summary>
        public JsonObject Object(StandInObject value, Func<string, bool>? keep = null) =>
            (JsonObject)Captured(() => WriteOutermost(value, keep))!;

        /// <summary>The JSON of the values that can be written, in order; the others are left out.</summary>
        public JsonArray Values(IEnumerable<object?> values) =>
            (JsonArray)Captured(() =>
            {
                _out!.WriteStartArray();
                foreach (object? value in values)
                {
                    if (IsKept(value))
                        WriteValue(value);
                }
                _out.WriteEndArray();
            })!;

        /// <summary>The JSON of one value; false for a value of a kind no document keeps.</summary>
        public bool TryValue(object? value, out JsonNode? written)
        {
            if (!IsKept(value))
            {
                written = null;
                return false;
            }
            written = Captured(() => WriteValue(value));
            return true;
        }

        /// <summary>What `write` writes, as a node.</summary>
        private JsonNode? Captured(Action write)
        {
            using var buffer = new MemoryStream();
            Utf8JsonWriter? outer = _out;
            using (var output = new Utf8JsonWriter(buffer, Options))
            {
                _out = output;
                try
                {
                    Call(write);
                }
                finally
                {
                    _out = outer;
                }
            }
            return JsonNode.Parse(buffer.ToArray(), documentOptions: new JsonDocumentOptions { MaxDepth = DocumentFile.MaxDepth });
        }

        private void Call(Action write)
        {
            _depth++;
            try
            {
                write();
            }
            finally
            {
                if (--_depth == 0)
                {
                    _defers = false;
                    _listedOnce.Clear();
                }
            }
        }

        /// <summary>An object of a public call: the outermost one takes the deferred list.</summary>
        private void WriteOutermost(StandInObject value, Func<string, bool>? keep)
        {
            bool outermost = _depth == 1;
            if (outermost)
                _defers = true;
            WriteObject(value, keep, outermost);
        }

        private void WriteObject(StandInObject value, Func<string, bool>? keep, bool outermost = false)
        {
            StandInObject? previous = _previousItem is StandInObject item && ReferenceEquals(item.Owner, _container) &&
                                      ReferenceEquals(value.Owner, _container) ? item : null;
            _previousItem = null;
            int id;
            if (_ids.TryGetValue(value, out (int Id, bool Written) known))
            {
                if (known.Written)
                {
                    WriteReference(known.Id);
                    return;
                }
                _ids[value] = (id = known.Id, true);
            }
            else
            {
                id = _nextId++;
                if (_references?.MayMeetAgain(value) != false || _subset?.IsReplacement(value) == true) // one met only once needs no entry
                    _ids.Add(value, (id, true));
            }
            if (_nesting >= InlineDepth && _defers)
            {
                _deferred.Enqueue((value, id, _container, previous));
                WriteReference(id);
                return;
            }
            _nesting++;
            try
            {
                WriteNode(value, id, keep, _container, outermost, previous);
            }
            finally
            {
                _nesting--;
            }
        }

        private void WriteReference(int id)
        {
            _out!.WriteStartObject();
            _out.WriteNumber("ref", id);
            _out.WriteEndObject();
        }

        /// <summary>The id of an owner, given when it is first written or named.</summary>
        private int IdOf(StandInObject value)
        {
            if (_ids.TryGetValue(value, out (int Id, bool Written) known))
                return known.Id;
            _ids.Add(value, (_nextId, false));
            return _nextId++;
        }

        /// <param name="previous">The item written just before `value`, both owned by the list holding them; null otherwise.</param>
        private void WriteNode(StandInObject value, int id, Func<string, bool>? keep, StandInObject? container, bool outermost,
                               StandInObject? previous = null)
        {
            Identifiers.GiveLacking(value, ObjectRules.IdentifiersOf(value.GetType()), _root);
            Utf8JsonWriter output = _out!;
            output.WriteStartObject();
            output.WriteNumber("id", id);
            output.WriteString("type", LibraryTypes.NameOf(value.GetType()));
            StandInObject? outer = _container;
            _container = value;
            try
            {
                int first = _properties.Count, kept = KeepProperties(value, keep, previous);
                if (kept > 0)
                {
                    output.WriteStartObject("properties");
                    for (int k = first; k < first + kept; k++)
                    {
                        output.WritePropertyName(_properties[k].Key);
                        WriteValue(_properties[k].Value);
                    }
                    output.WriteEndObject();
                }
                _properties.RemoveRange(first, kept);
                if (value is IDocumentState own)
                {
                    if (own.SaveState(this) is JsonNode state)
                    {
                        DocumentText.RefuseUnkeptText(state, $"{DocumentPaths.Of(value, _root!, "presentation")}.state");
                        output.WritePropertyName("state");
                        state.WriteTo(output);
                    }
                }
                else if (HoldsKept(ItemsOf(value)))
                {
                    output.WriteStartArray("items");
                    object? written = null;
                    bool listedOnce = ListedOnce.Applies(value.GetType());
                    ReadOnlySpan<object?> items = ItemsOf(value);
                    int place = 0;
                    for (int k = 0; k < items.Length; k++)
                    {
                        object? item = items[k];
                        if (!IsKept(item))
                            continue;
                        if (listedOnce && item is StandInObject listed)
                            CheckListedOnce(value, items, listed, k, place);
                        place++;
                        _previousItem = written;
                        WriteValue(item);
                        _previousItem = null;
                        written = item;
                    }
                    output.WriteEndArray();
                }
            }
            finally
            {
                _container = outer;
            }
            if (DocumentOwners.OwnerOf(value) is StandInObject owner && !ReferenceEquals(owner, container))
            {
                if (InDocument(owner))
                    output.WriteNumber("owner", NamedOwner(owner, value, container));
                else if (container != null && HoldsAsItsOwn(container, value))
                    throw OwnedOutside(value, container, owner);
            }
            if (outermost)
                WriteDeferred();
            output.WriteEndObject();
            if (output.BytesPending > HeldBytes)
                output.Flush();
        }

        /// <summary>
        /// Refuses the save, before anything is written to its target, where
        /// `list`, whose items are `items`, holds `item` at its `index`th (the
        /// `place`th item written) in breach of the rule that an object lies
        /// in one list, the one that owns it, and there once, as the tracker
        /// the reader asks too decides it (ListedOnce.Breach), which the
        /// reader refuses or mends: no member builds such a deck (a list that
        /// owns its items takes a copy of one held elsewhere,
        /// ItemCollection.Admitted). An item in the list that owns it is asked
        /// of only where the walk found its owner holding it twice
        /// (DocumentReferences.HeldTwiceByItsOwner): any other lies once.
        /// </summary>
        private void CheckListedOnce(StandInObject list, ReadOnlySpan<object?> items, StandInObject item, int index, int place)
        {
            StandInObject? owner = DocumentOwners.OwnerOf(item);
            if (ReferenceEquals(owner, list) && _references?.HeldTwiceByItsOwner(item) == false)
                return;
            if (_listedOnce.Breach(list, items, owner, item, index) is string what)
                throw new InvalidOperationException(
                    $"The presentation cannot be saved: the {item.GetType().Name} at " +
                    $"'{DocumentPaths.Of(list, _root ?? Owners.Root(list), "presentation")}.items[{place}]' {what}.");
        }

        /// <summary>
        /// The id of `owner`, named as the owner of `value`, written in
        /// `holder`: one not written yet is noted, for the check once the
        /// document is written (CheckOwnersWritten).
        /// </summary>
        private int NamedOwner(StandInObject owner, StandInObject value, StandInObject? holder)
        {
            int id = IdOf(owner);
            if (!_ids[owner].Written)
                (_ownersAhead ??= []).Add((owner, value, holder));
            return id;
        }

        /// <summary>
        /// Refuses the save, before anything is written to its target, when
        /// an owner a node named (NamedOwner) was never written: the document
        /// no longer holds it (a VBA reference whose project the deck let go),
        /// and the reader refuses an owner that names no object. Named by the
        /// member that holds the object and the owner's kind. No member builds
        /// such a deck (a member that takes any value keeps a copy of what its
        /// holder may let go unseen, HandOver.CopiedByAnyValue).
        /// </summary>
        private void CheckOwnersWritten()
        {
            foreach ((StandInObject owner, StandInObject value, StandInObject? holder) in _ownersAhead ?? [])
            {
                if (_ids[owner].Written)
                    continue;
                string where = holder == null
                    ? DocumentPaths.Of(value, _root!, "presentation")
                    : DocumentPaths.Holding(holder, value, _root!, "presentation");
                throw new InvalidOperationException(
                    $"The presentation cannot be saved: the {value.GetType().Name} at '{where}' names as its owner " +
                    $"{Nouns.WithArticle(owner.GetType())} the presentation does not hold.");
            }
        }

        /// <summary>Whether any of the items is one a document keeps.</summary>
        private bool HoldsKept(ReadOnlySpan<object?> items)
        {
            foreach (object? item in items)
            {
                if (IsKept(item))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Appends the properties of `value` that are written, in name order,
        /// to the properties of the objects being written, and gives how many
        /// they are (the objects written inside it append theirs after them).
        /// </summary>
        private int KeepProperties(StandInObject value, Func<string, bool>? keep, StandInObject? previous)
        {
            int first = _properties.Count;
            foreach (KeyValuePair<string, object?> entry in value.PropertyStore)
            {
                KeyValuePair<string, object?> written = entry;
                if ((keep == null || keep(entry.Key)) && !DocumentIdentifiers.Follows(value, entry.Key, entry.Value, previous) &&
                    (_subset == null || InSubset(value, ref written)) && IsKept(written.Value) &&
                    !(_depth == 1 && _rebuilt != null && _rebuilt.IsRebuilt(value, written.Key, written.Value)))
                    _properties.Add(written);
            }
            int kept = _properties.Count - first;
            CollectionsMarshal.AsSpan(_properties).Slice(first, kept).Sort(ByName);
            return kept;
        }

        /// <summary>
        /// A property of `holder` as the document of chosen slides writes it:
        /// the value written in its place (DocumentSubset.Replaces), or, for a
        /// reference to what the document leaves out, what a removal leaves:
        /// null, or no property for a back-reference (which then answers its
        /// owner chain again). False when the property is not written.
        /// </summary>
        private bool InSubset(StandInObject holder, ref KeyValuePair<string, object?> property)
        {
            if (_subset!.Replaces(holder, property.Key, out object? replacement))
                property = new(property.Key, replacement);
            else if (property.Value is StandInObject target && IsLeftOut(target))
            {
                if (References.ForgottenKey(holder, property.Key))
                    return false;
                property = new(property.Key, null);
            }
            return true;
        }

        /// <summary>Properties in the ordinal order of their names (one delegate for every sort: a comparer would make one per sort).</summary>
        private static readonly Comparison<KeyValuePair<string, object?>> ByName = static (a, b) => string.CompareOrdinal(a.Key, b.Key);

        /// <summary>Writes the objects met too deep, each nesting its own from the top again.</summary>
        private void WriteDeferred()
        {
            if (_deferred.Count == 0)
                return;
            _out!.WriteStartArray("deferred");
            while (_deferred.TryDequeue(out (StandInObject Value, int Id, StandInObject? Container, StandInObject? Previous) next))
            {
                _nesting = 1;
                WriteNode(next.Value, next.Id, keep: null, next.Container, outermost: false, next.Previous);
            }
            _nesting = 0;
            _out.WriteEndArray();
        }

        /// <summary>
        /// Whether the document of chosen slides leaves `value`, held by the
        /// object being written, out: it is one of what the document leaves
        /// out, a reference to something under that, or goes with what it
        /// refers to on removal (a link to a slide left out, a comment on it).
        /// An object written where its owner holds it lies under nothing left
        /// out, or its owner would not be written.
        /// </summary>
        private bool IsLeftOut(StandInObject value)
        {
            if (ReferenceEquals(DocumentOwners.OwnerOf(value), _container) ? _subset!.LeavesOut(value) : _subset!.LeavesOutOrUnder(value))
                return true;
            foreach (string property in ObjectRules.RemovedWithTargetOf(value.GetType()))
            {
                if (value.PropertyStore.TryGetValue(property, out object? target) && target is StandInObject held &&
                    _subset.LeavesOutOrUnder(held))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether `owner` lies in the document written, so that it is named
        /// as an owner. An owner outside it is named nowhere: that is right
        /// for an object on its own that owns what the document refers to
        /// from a list of values (a portion format made alone owning a link
        /// a chart cell lists), and what it owns is written where it is met;
        /// anywhere else it is refused (HoldsAsItsOwn).
        /// </summary>
        private bool InDocument(StandInObject owner)
        {
            if (_root == null)
                return true;
            bool inside;
            _walked.Clear();
            for (StandInObject? current = owner; ; current = DocumentOwners.OwnerOf(current))
            {
                if (current == null || ReferenceEquals(current, _root))
                {
                    inside = current != null;
                    break;
                }
                if (_inDocument.TryGetValue(current, out inside))
                    break;
                _walked.Add(current);
            }
            foreach (StandInObject each in _walked)
                _inDocument[each] = inside;
            return inside;
        }

        /// <summary>
        /// Whether `holder` holds `value` as its own, in its store or among
        /// its items, rather than in a list of values, which refers to what it
        /// lists. A document owns what it so holds: a store or a list that
        /// takes an object from an owner in no document takes it over
        /// (Owners.Take), so such an object owned outside the document is a
        /// fault the save refuses, not one it hides by leaving the owner out.
        /// </summary>
        private static bool HoldsAsItsOwn(StandInObject holder, StandInObject value)
        {
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, value))
                    return true;
            }
            foreach (object? item in holder.HeldItems)
            {
                if (ReferenceEquals(item, value))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// The refusal of `value`, which `holder` holds as its own, owned by
        /// `owner` outside the document: named by its kind and where the deck
        /// holds it, in the path form of the reader's refusals (DocumentPaths).
        /// </summary>
        private InvalidOperationException OwnedOutside(StandInObject value, StandInObject holder, StandInObject owner) =>
            new($"The presentation cannot be saved: the {value.GetType().Name} at " +
                $"'{DocumentPaths.Holding(holder, value, _root!, "presentation")}' is owned by " +
                $"{Nouns.WithArticle(owner.GetType())} outside the presentation.");

        /// <summary>
        /// The owners as the document written has them: a document of chosen
        /// slides may give an object another, once its walk of references found
        /// one to give (DocumentSubset.Owners).
        /// </summary>
        private ItemOwners DocumentOwners => _subset?.Owners ?? ItemOwners.AsTheyAre;

        /// <summary>The items of `value` the document writes from: all, or the chosen slides (DocumentSubset.ItemsChosen).</summary>
        private ReadOnlySpan<object?> ItemsOf(StandInObject value) =>
            _subset?.ItemsChosen(value) is object?[] chosen ? chosen : value.HeldItems;

        /// <summary>Whether a value is of a kind the document keeps, and not one it leaves out.</summary>
        private bool IsKept(object? value) => value switch
        {
            StandInObject child => _subset == null || !IsLeftOut(child),
            null or string or bool or int or long or short or sbyte or byte or ushort or uint or ulong or float or double or
                char or DateTime or DateTimeOffset or decimal or TimeSpan or Guid or byte[] or float[] or Color or PointF or
                SizeF or Size or RectangleF => true,
            Enum member => LibraryTypes.IsLibraryType(member.GetType()),
            object?[] items => items.GetType() == typeof(object[]),
            _ => false,
        };

        private void WriteValue(object? value)
        {
            Utf8JsonWriter output = _out!;
            switch (value)
            {
                case null:
                    output.WriteNullValue();
                    break;
                case string text when DocumentText.HasLoneSurrogate(text):
                    output.WriteStartObject();
                    output.WriteStartArray("utf16");
                    foreach (char unit in text)
                        output.WriteNumberValue(unit);
                    output.WriteEndArray();
                    output.WriteEndObject();
                    break;
                case string text:
                    output.WriteStringValue(text);
                    break;
                case bool flag:
                    output.WriteBooleanValue(flag);
                    break;
                case float number when float.IsFinite(number):
                    output.WriteNumberValue(number);
                    break;
                case Enum member:
                    output.WriteStartObject();
                    output.WriteString("enum", LibraryTypes.NameOf(member.GetType()));
                    output.WriteNumber("value", NumberOf(member));
                    output.WriteEndObject();
                    break;
                case StandInObject child:
                    WriteObject(child, keep: null);
                    break;
                case object?[] items:
                    output.WriteStartObject();
                    output.WriteStartArray("array");
                    foreach (object? item in items)
                    {
                        if (IsKept(item))
                            WriteValue(item);
                    }
                    output.WriteEndArray();
                    output.WriteEndObject();
                    break;
                default:
                    output.WriteStartObject();
                    WriteTagged(output, value);
                    output.WriteEndObject();
                    break;
            }
        }

        /// <summary>The number of an enumeration member, taken from its box as it is (Convert would box the number again).</summary>
        private static long NumberOf(Enum member) => Type.GetTypeCode(member.GetType()) switch
        {
            TypeCode.SByte => (sbyte)(object)member,
            TypeCode.Byte => (byte)(object)member,
            TypeCode.Int16 => (short)(object)member,
            TypeCode.UInt16 => (ushort)(object)member,
            TypeCode.Int32 => (int)(object)member,
            TypeCode.UInt32 => (uint)(object)member,
            TypeCode.Int64 => (long)(object)member,
            _ => Convert.ToInt64(member, CultureInfo.InvariantCulture),
        };

        /// <summary>A value of a kind JSON has no value for, as its one tagged member.</summary>
        private static void WriteTagged(Utf8JsonWriter output, object value)
        {
            switch (value)
            {
                case int number: output.WriteNumber("int", number); break;
                case long number: output.WriteNumber("long", number); break;
                case short number: output.WriteNumber("short", number); break;
                case sbyte number: output.WriteNumber("sbyte", number); break;
                case byte number: output.WriteNumber("byte", number); break;
                case ushort number: output.WriteNumber("ushort", number); break;
                case uint number: output.WriteNumber("uint", number); break;
                case ulong number: output.WriteNumber("ulong", number); break;
                case float number: output.WriteString("float", number.ToString("R", CultureInfo.InvariantCulture)); break;
                case double number when double.IsFinite(number): output.WriteNumber("double", number); break;
                case double number: output.WriteString("double", number.ToString("R", CultureInfo.InvariantCulture)); break;
                case char unit when char.IsSurrogate(unit): output.WriteNumber("char", unit); break;
                case char unit: output.WriteString("char", unit.ToString()); break;
                case DateTime moment: output.WriteString("datetime", moment.ToString("o", CultureInfo.InvariantCulture)); break;
                case DateTimeOffset moment:
                    output.WriteString("datetimeoffset", moment.ToString("o", CultureInfo.InvariantCulture));
                    break;
                case decimal number: output.WriteString("decimal", number.ToString(CultureInfo.InvariantCulture)); break;
                case TimeSpan span: output.WriteNumber("timespan", span.Ticks); break;
                case Guid guid: output.WriteString("guid", guid.ToString("D")); break;
                case byte[] bytes: output.WriteBase64String("bytes", bytes); break;
                case float[] numbers: Floats(output, "floats", numbers); break;
                case Color color: output.WriteNumber("color", color.ToArgb()); break;
                case PointF point: Floats(output, "pointf", point.X, point.Y); break;
                case SizeF size: Floats(output, "sizef", size.Width, size.Height); break;
                case Size size:
                    output.WriteStartArray("size");
                    output.WriteNumberValue(size.Width);
                    output.WriteNumberValue(size.Height);
                    output.WriteEndArray();
                    break;
                case RectangleF box: Floats(output, "rectanglef", box.X, box.Y, box.Width, box.Height); break;
                default: throw new InvalidOperationException($"A {value.GetType().Name} is no value a document keeps.");
            }
        }

        /// <summary>Floats as numbers, or as their round-trip text where JSON has no number for them.</summary>
        private static void Floats(Utf8JsonWriter output, string tag, params float[] values)
        {
            output.WriteStartArray(tag);
            foreach (float value in values)
            {
                if (float.IsFinite(value))
                    output.WriteNumberValue(value);
                else
                    output.WriteStringValue(value.ToString("R", CultureInfo.InvariantCulture));
            }
            output.WriteEndArray();
        }
    }
}
