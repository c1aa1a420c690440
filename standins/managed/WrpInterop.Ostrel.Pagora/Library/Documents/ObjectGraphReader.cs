using System;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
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
    /// restored (an unknown type, tag or enumeration, which a later library
    /// may write) is left out and named in Skipped by its path in the
    /// document, for the loader to report. A reference to an object whose node comes
    /// later (one the writer deferred) is filled in when that node is read;
    /// the object belongs where it was first referred to (ReadDeferred),
    /// unless that holder refers to it as a setting and its node lies in
    /// another object, which keeps it (New). A
    /// node of the deck's own type inside the deck is read as the deck
    /// (TheDeck). A damaged document
    /// is refused as a corrupt file (DocumentFile.Corrupt), naming the path
    /// of the damage: content of the wrong kind (properties that are no
    /// object, items that are no list, a null among the items, a value of the
    /// wrong kind for its tag, text that is no valid UTF-8 or UTF-16), a value
    /// of a kind its property does not hold or an item of a kind its
    /// collection does not hold (HeldTypes: text for a number, an object of
    /// another kind, a member of another enumeration), a member of an object's
    /// node or a property given twice, and a reference that names no object;
    /// from the version that refuses each (EarlierDamage, which says the
    /// mend of an older document), a member of an object's node the reader
    /// does not know, an owner that is no whole number, an object whose named
    /// owner holds items but holds it neither among them nor in its
    /// properties, an object listed twice in the list that owns it or in a
    /// list of that list's kind too, unless the list holds what a caller
    /// hands it as it is (ListedOnce.Applies), an owner that names no
    /// object and an object whose owner may not own it (OwnerKinds); an older
    /// document is mended instead (GiveNamedOwners, ListsOwnItems,
    /// ReadObjects), so that what opens saves into a document that opens.
    /// Once the outermost
    /// call is done, the named owners are given and the whole read is checked
    /// (ReadObjects). Object,
    /// Fill and TryValue read the small parts of a document that are kept as
    /// nodes.
    /// </summary>
    internal sealed class ObjectGraphReader
    {
        private readonly ObjectsById _objects = new();
        private readonly List<string> _skipped = new();
        private readonly LeftOutItems _leftOut = new();
        private readonly ChunkedList<(StandInObject Target, int Owner, string Path, string? PastEveryId)> _owners = new(); // the path of the node, where a refusal names it; an owner past every id as written
        private readonly Dictionary<int, List<Slot>> _unmet = new();
        private readonly ReadObjects _read = new();
        private readonly List<(StandInObject List, StandInObject Item, int Index, int Written, string? Path)> _elsewhere = new(); // items a list may hold only once (ListsOwnItems)
        private readonly Dictionary<StandInObject, string> _listPaths = new(ReferenceEqualityComparer.Instance); // of the lists in _elsewhere
        private readonly ListedOnce _listedOnce = new(); // where the lists in _elsewhere hold an item again (ListsOwnItems)
        private readonly List<(StandInObject List, int Index)> _repeats = new(); // the places an older document lists an object again (DropRepeats)
        private readonly List<Segment> _path = new(); // the segments of the path being read, made into text only when a path is noted
        private readonly List<string> _given = new(); // the names of the properties read so far of each object being read, outermost first
        private readonly HashSet<(int From, string Name)> _givenMany = new(); // those of an object of many, by where its names start in _given
        private readonly NameTable _names = new();
        private readonly Dictionary<string, Type?> _types = new(StringComparer.Ordinal);
        private readonly Dictionary<string, Type?> _enums = new(StringComparer.Ordinal);
        private readonly Dictionary<Type, Sizes> _sizes = new();
        private DocumentInput? _input; // what the call under way reads from
        private StandInObject? _container; // the object whose properties or items are being read
        private StandInObject? _lastReference; // the object the last reference read named
        private StandInObject? _deck; // the deck the outermost call fills, when it fills one
        private readonly HashSet<StandInObject> _unowned = new(ReferenceEqualityComparer.Instance); // read in a deferred list before any reference to them
        private readonly HashSet<StandInObject> _referredBefore = new(ReferenceEqualityComparer.Instance); // objects whose node came after references to them
        private bool _readingItems; // whether the values being read are the container's items
        private string? _property; // the property of the container whose value is being read, if any
        private bool _readingDeferred; // whether the nodes being read are a deferred list's (ReadDeferred)
        private int _depth; // calls of the public members under way
        private string? _rootPath; // the path of the outermost call's value

        /// <summary>
        /// A place that refers to an object whose node has not been read yet: a
        /// property, an item by its index, or a place in a list of values
        /// (`Values`, by its index) that a property of the holder holds (the
        /// property, where a value of the holder's store holds the list).
        /// </summary>
        private sealed record Slot(StandInObject Holder, string? Property, int Item, string Path, object?[]? Values = null);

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

        /// <summary>The version of the document read: the rules that a writer of an earlier version could break hold only from the version that refuses each (EarlierDamage).</summary>
        public int Version { get; set; } = DocumentFile.Version;

        /// <summary>Whether the document read is refused for `damage` rather than mended (EarlierDamage).</summary>
        public bool Refuses(Damage damage) => EarlierDamage.Refuses(Version, damage);

        /// <summary>The objects of an older document a read gave another owner than the one it names (ReadObjects.Rehomed).</summary>
        public IReadOnlySet<StandInObject> Rehomed => _read.Rehomed;

        /// <summary>The items left out, with the numbers they gave (for the ids of the items after them).</summary>
        public LeftOutItems LeftOut => _leftOut;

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
            if (_depth == 1 && target.IsDocument)
                _deck = target;
            DocumentInput? outer = _input;
            _input = input;
            bool read = false;
            try
            {
                ReadNode(ref json, target, keep);
                read = true;
            }
            finally
            {
                _input = outer;
                _path.RemoveRange(mark, _path.Count - mark);
                Leave(read);
            }
        }

        /// <summary>A new object from its JSON, or the object a reference names; null when it cannot be restored.</summary>
        public StandInObject? Object(JsonNode? node, string path)
        {
            if (node is not JsonObject)
                throw DocumentFile.Corrupt("the value is no object", path);
            return TryValue(node, path, out object? value) ? value as StandInObject : null;
        }

        /// <summary>The list a kept state is saved as; any other state is damage at `path`.</summary>
        public static JsonArray List(JsonNode? state, string path) =>
            state as JsonArray ?? throw DocumentFile.Corrupt("the state is no list", path);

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
            bool read = false;
            try
            {
                value = Value(ref json);
                read = true;
                return Restored(ref value);
            }
            finally
            {
                _input = outer;
                _path.RemoveRange(mark, _path.Count - mark);
                Leave(read);
            }
        }

        /// <summary>Starts the path of a public call (`path` itself, the calls under way set aside); gives where it starts.</summary>
        private int Enter(string path)
        {
            if (_depth == 1)
                _rootPath = path;
            int mark = _path.Count;
            _path.Add(Segment.CallStart);
            _path.Add(new Segment(path));
            return mark;
        }

        /// <summary>The path in the document of what is being read: the segments since the last call's start.</summary>
        private string Here(int leaveOut = 0)
        {
            int start = _path.LastIndexOf(Segment.CallStart) + 1;
            return string.Concat(_path.Skip(start).SkipLast(leaveOut));
        }

        /// <summary>Notes that what is being read could not be restored.</summary>
        private void SkipHere() => _skipped.Add(Here());

        /// <summary>The error of a document damaged where it is being read: `what` is wrong there.</summary>
        private InvalidDataException Damaged(string what) => DocumentFile.Corrupt(what, Here());

        /// <summary>The text of the name at `json`; a name that is no valid text is damage.</summary>
        private string Name(ref Utf8JsonReader json)
        {
            try
            {
                return _names.Of(ref json);
            }
            catch (InvalidOperationException)
            {
                throw Damaged(DocumentInput.BadText);
            }
        }

        /// <summary>
        /// Ends a public call; once the outermost one has `read` all it reads,
        /// a reference to an object the document never gave is refused, the
        /// objects read so far get the owners their "owner" names, and a
        /// document in which an object is its own ancestor is refused
        /// (ReadObjects). The objects by id are forgotten (a later call's
        /// references do not reach them), so that the tables of a read are
        /// not kept while the loader works on the deck, nor after a refusal.
        /// </summary>
        private void Leave(bool read)
        {
            if (--_depth > 0)
                return;
            try
            {
                if (!read)
                    return;
                if (_unmet.Count > 0)
                {
                    (int id, List<Slot> slots) = _unmet.First();
                    throw DocumentFile.Corrupt($"the reference to {id} names no object", slots[0].Path);
                }
                GiveNamedOwners();
                _read.Finish(Version, _rootPath!);
                ListsOwnItems();
            }
            finally
            {
                _elsewhere.Clear();
                _listPaths.Clear();
                _listedOnce.Clear();
                _lastReference = null;
                _deck = null;
                _unowned.Clear();
                _referredBefore.Clear();
                _given.Clear();
                _givenMany.Clear();
                _unmet.Clear();
                _owners.Clear();
                _objects.Clear();
                _read.Clear();
            }
        }

        /// <summary>
        /// Gives each object the owner its node names. An owner that holds
        /// items (a collection, a list) must hold it among them, in its
        /// properties or in a list of values there, once its own state too is
        /// read (a custom XML part collection, IDocumentState, lists its parts
        /// from its state): one that does not (a slide its slide collection
        /// does not list, a text frame naming its slide's shape list) is
        /// damage where the node names it (Damage.OwnerNotHolding, and
        /// StateOwnerNotHolding for an owner with a state of its own); so is an
        /// owner that names no object (Damage.OwnerNamesNoObject). In an older
        /// document the object keeps the owner it was read in, which holds it.
        /// An object whose owner names no object, held by a member that takes
        /// any value of the object it was read in (HeldAsAnyValue: a deck's
        /// signature in a chart cell, which the document keeps apart from its
        /// object graph), is that member's own, in every version; where a
        /// list holds it too (a VBA reference a rebuilt project was handed),
        /// the list owns it, as below, and the member gets a copy of its own
        /// (Damage.ValueOwnerNamesNoObject, ReadObjects.KeptAsAnyValue).
        /// An item of a list whose owner names no object takes the list that
        /// holds it as its named owner, in every version that refuses the
        /// damage otherwise (Damage.ItemOwnerNamesNoObject: the list it was
        /// read in, else the first that lists it; ListHolding), so that the
        /// checks of named owners hold it (one that lies under the item, or
        /// closes a loop, is refused).
        /// A setting whose node lies under a holder that holds it, naming an
        /// owner that holds items, of a kind that may hold it, but holds it no
        /// longer (OwnerKinds.MayHaveLetGo: a link a box handed on and then
        /// let go), keeps the holder it was read in too, as its own, in every
        /// version (Damage.SettingItsOwnerLetGo); named by an owner that holds
        /// no items (a portion format that took another font since), it takes
        /// that owner, and its holder a copy of its own, which reads the same
        /// (ReadObjects.SettingsOfTheirOwn, Damage.SettingHeldByAnother).
        /// A list the API only reads, named by an owner that holds such a
        /// list as a child of its own and holds it not (a series group's
        /// series collection, which builds before the group kept one made
        /// anew on each read), becomes that child, in every version
        /// (Damage.ListItsOwnerMadeAnew); one more of the same owner is read
        /// as the one it holds, wherever the document holds it
        /// (ReadObjects.ReadAsAnother), so that every value that named the
        /// group's series names the one list the group keeps in step.
        /// An object that names itself as its owner is damage in every version.
        /// A child of an object's own alone naming another object that holds
        /// such a child in the same property (OwnerKinds.NamesAnotherHolder: a
        /// box's text frame naming the twin box, which has a text frame of its
        /// own) is left to the rule of owners, which mends it as a child two
        /// holders hold in every version. (An owner of another kind may own
        /// what it does not hold, a workbook the cell collections it made:
        /// OwnerKinds.) Each owner's values are read once, so the check is
        /// linear in what the owners hold.
        /// </summary>
        private void GiveNamedOwners()
        {
            var unheld = new Dictionary<StandInObject, StandInObject>(ReferenceEqualityComparer.Instance); // by object, its named owner
            for (int k = 0; k < _owners.Count; k++)
            {
                (StandInObject target, int id, _, string? pastEveryId) = _owners[k];
                if (pastEveryId == null && _objects.TryGet(id, out StandInObject? owner) && HeldTypes.HoldsItems(owner!.GetType()))
                    unheld.TryAdd(target, owner);
            }
            var read = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
            var settingsHeld = new Dictionary<StandInObject, HashSet<StandInObject>>(ReferenceEqualityComparer.Instance); // OwnerKinds.MayHaveLetGo
            Dictionary<StandInObject, StandInObject>? madeAgain = null; // of a list its owner made anew, the one it holds (OwnListProperty)
            Dictionary<StandInObject, StandInObject>? listed = null; // of each item a list holds, the first list met holding it (ListHolding)
            foreach (StandInObject owner in unheld.Values.ToList())
            {
                if (!read.Add(owner))
                    continue;
                foreach (StandInObject held in owner.HeldObjects())
                {
                    if (unheld.TryGetValue(held, out StandInObject? named) && ReferenceEquals(named, owner))
                        unheld.Remove(held);
                }
            }
            for (int k = 0; k < _owners.Count; k++)
            {
                (StandInObject target, int id, string path, string? pastEveryId) = _owners[k];
                StandInObject? owner = null;
                if (pastEveryId != null || !_objects.TryGet(id, out owner))
                {
                    bool anyValue = HeldAsAnyValue(target) && !Refuses(Damage.ValueOwnerNamesNoObject);
                    if (anyValue)
                        _read.KeptAsAnyValue(target);
                    if (!Refuses(Damage.OwnerNamesNoObject))
                        continue; // it keeps the owner it was read in
                    if (ListHolding(target, ref listed) is StandInObject list && !Refuses(Damage.ItemOwnerNamesNoObject))
                        _read.NamedOwner(target, list, path); // and its member a copy of its own
                    else if (!anyValue)
                        throw OwnerNamesNoObject(target, pastEveryId ?? id.ToString(CultureInfo.InvariantCulture), path);
                    continue;
                }
                if (ReferenceEquals(owner, target))
                    throw DocumentFile.Corrupt($"the {target.GetType().Name} names itself as its owner", path);
                if (!unheld.ContainsKey(target) || OwnerKinds.NamesAnotherHolder(target, owner!))
                    _read.NamedOwner(target, owner!, path);
                else if (OwnListProperty(owner!, target) is string property)
                {
                    if (Refuses(Damage.ListItsOwnerMadeAnew))
                        throw DocumentFile.Corrupt($"the {target.GetType().Name}'s owner, {Nouns.WithArticle(owner!.GetType())}, does not hold it as its {property}", path);
                    if (owner!.PropertyStore.GetValueOrDefault(property) is StandInObject kept)
                        (madeAgain ??= new(ReferenceEqualityComparer.Instance))[target] = kept;
                    else
                    {
                        owner.PropertyStore[property] = target;
                        _read.NamedOwner(target, owner, path);
                    }
                }
                else if (OwnerKinds.MayHaveLetGo(target, owner!, settingsHeld))
                {
                    if (Refuses(Damage.SettingItsOwnerLetGo))
                        throw DocumentFile.Corrupt($"the {target.GetType().Name}'s owner, {Nouns.WithArticle(owner!.GetType())}, holds it no longer", path);
                }
                else if (Refuses(owner is IDocumentState ? Damage.StateOwnerNotHolding : Damage.OwnerNotHolding))
                    throw DocumentFile.Corrupt($"the {target.GetType().Name}'s owner, {Nouns.WithArticle(owner!.GetType())}, does not hold it", path);
            }
            if (madeAgain != null)
                _read.ReadAsAnother(madeAgain);
        }

        /// <summary>
        /// Whether the object `target`'s node was read in holds it in a member
        /// that takes any value (HeldTypes.TakesAnyValue: a chart cell's value,
        /// a category's literal, a set effect's `to`), alone or in a list of
        /// values there, however deep, and such a member keeps a copy of its
        /// kind (HandOver.CopiedByAnyValue: a deck's signature, a VBA
        /// project's reference), as the live member does: a part it refers
        /// to (a shape) is no member's own.
        /// </summary>
        private static bool HeldAsAnyValue(StandInObject target) =>
            HandOver.CopiedByAnyValue(target.GetType()) && target.Owner is StandInObject holder && holder.PropertyStore.Any(entry =>
                HeldTypes.TakesAnyValue(holder.GetType(), entry.Key) &&
                (ReferenceEquals(entry.Value, target) ||
                 entry.Value is object?[] list && ValueLists.Objects(list).Contains(target, ReferenceEqualityComparer.Instance)));

        /// <summary>
        /// The list of the document that holds `target` among its items: the
        /// object it was read in, when that holds it so, else the first list
        /// the read met holding it (`listed`, gathered once on the first ask:
        /// ReadObjects.FirstListsHolding); null when no list holds it.
        /// </summary>
        private StandInObject? ListHolding(StandInObject target, ref Dictionary<StandInObject, StandInObject>? listed)
        {
            if (target.Owner is StandInObject readIn && HeldTypes.HoldsItems(readIn.GetType()) && readIn.ItemList.Contains(target))
                return readIn;
            listed ??= _read.FirstListsHolding();
            return listed.GetValueOrDefault(target);
        }

        /// <summary>
        /// The property in which `owner` holds, as a child of its own
        /// (UnstoredChildren.OwnChildren), a list of the kind of `list`, a
        /// list the API only reads (a part of the document that holds items
        /// and no setter takes: a series group's series); null when it holds
        /// none such.
        /// </summary>
        private static string? OwnListProperty(StandInObject owner, StandInObject list)
        {
            Type kind = list.GetType();
            if (HandOver.OfKind(kind) != Handing.PartOfTheDocument || !HeldTypes.HoldsItems(kind) || HeldTypes.SetterTakes(kind))
                return null;
            foreach (string property in UnstoredChildren.OwnChildren(owner.GetType()))
            {
                if (HeldTypes.Of(owner.GetType(), property).Any(held => held.IsAssignableFrom(kind)))
                    return property;
            }
            return null;
        }

        /// <summary>The refusal of an owner, `owner` as the document writes it, that names no object.</summary>
        private static InvalidDataException OwnerNamesNoObject(StandInObject target, string owner, string path) =>
            DocumentFile.Corrupt($"the {target.GetType().Name}'s owner {owner} names no object", path);

        /// <summary>The text of the number at `json` when it is a whole number, written without a fraction or an exponent; else null.</summary>
        private static string? WholeNumber(ref Utf8JsonReader json)
        {
            if (json.TokenType != JsonTokenType.Number)
                return null;
            string text = System.Text.Encoding.UTF8.GetString(json.HasValueSequence ? System.Buffers.BuffersExtensions.ToArray(json.ValueSequence) : json.ValueSpan);
            return text.AsSpan(text.StartsWith('-') ? 1 : 0).ContainsAnyExceptInRange('0', '9') ? null : text;
        }

        /// <summary>Reads the next token; a document that ends early is malformed.</summary>
        private JsonTokenType Next(ref Utf8JsonReader json) => _input!.Next(ref json);

        /// <summary>Skips the token at `json` and what it holds (Utf8JsonReader.Skip, refilling the input as needed).</summary>
        private void SkipValue(ref Utf8JsonReader json) => _input!.Skip(ref json);

        /// <summary>
        /// Reads the object node at `json` into `target`, or into a new object
        /// of the node's type when `target` is null; null (the rest of the
        /// node skipped) for a type the library does not know, which, read as
        /// an item of `itemOf`, is noted with its numbers (LeftOut). A member
        /// the node is read by, given twice, is damage.
        /// </summary>
        private StandInObject? ReadNode(ref Utf8JsonReader json, StandInObject? target, Func<string, bool>? keep,
                                        StandInObject? itemOf = null)
        {
            StandInObject? made = target;
            if (target != null)
                _read.Made(target);
            int? id = null;
            NodeMembers met = 0;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                string member = Name(ref json);
                NodeMembers one = NodeMember(member);
                if ((met & one) != 0)
                    throw Damaged($"the object has '{member}' twice");
                met |= one;
                JsonNode? state = null;
                string? statePath = null;
                if (member == "state" && made is IDocumentState)
                    state = _input!.Node(ref json, statePath = Here() + ".state"); // kept as a node
                else
                    Next(ref json);
                if (member == "id")
                {
                    id = json.TokenType == JsonTokenType.Number && json.TryGetInt32(out int number) ? number : throw Damaged("the id is no whole number");
                    if (id is int given && made != null)
                        Register(given, made);
                }
                else if (member == "type" && made == null)
                {
                    Type? type = TypeNamed(json.TokenType == JsonTokenType.String ? Name(ref json) : throw Damaged("the type is no name"));
                    if (type != null && _deck != null && _deck.GetType().IsAssignableFrom(type))
                    {
                        SkipRest(ref json);
                        return TheDeck(id);
                    }
                    made = type == null ? null : New(type, id);
                    if (made == null)
                    {
                        if (itemOf != null)
                            _leftOut.Add(itemOf, itemOf.ItemList.Count, SkipLeftOut(ref json));
                        else
                            SkipRest(ref json);
                        return Skip<StandInObject>(Here());
                    }
                    if (id is int given)
                        Register(given, made);
                }
                else if (member == "owner" && made != null && json.TokenType == JsonTokenType.Number && json.TryGetInt32(out int owner))
                {
                    _owners.Add((made, owner, Here(), null));
                }
                else if (member == "owner" && made != null && WholeNumber(ref json) is string beyondIds)
                {
                    // A whole number past every id (2147483648, 2^53) names no object, as an id no node has does:
                    // refused, mended or passed over as that is (GiveNamedOwners).
                    _owners.Add((made, 0, Here(), beyondIds));
                }
                else if (member == "owner" && Refuses(Damage.MalformedOwner))
                {
                    // Damage.MalformedOwner, refused in the versions EarlierDamage gives it: their writers (2a4d79b,
                    // 8a1629f) wrote every owner as a whole number after the type, whatever older document they had
                    // opened, so no document of theirs holds either.
                    throw Damaged(made == null ? "the object has owner before its type" : "the owner is no whole number");
                }
                else if (member == "deferred")
                {
                    ReadDeferred(ref json);
                }
                else if (member is "properties" or "items" or "state")
                {
                    if (made == null)
                        throw Damaged($"the object has {member} before its type");
                    StandInObject? outer = _container;
                    bool outerItems = _readingItems;
                    string? outerProperty = _property;
                    _container = made;
                    try
                    {
                        ReadContent(ref json, made, member, keep, state, statePath, target == null ? SizesOf(made) : null);
                    }
                    finally
                    {
                        _container = outer;
                        _readingItems = outerItems;
                        _property = outerProperty;
                    }
                }
                else if (one == 0 && Refuses(Damage.UnknownMember))
                {
                    throw Damaged($"the object has an unknown member '{member}'");
                }
                else
                {
                    SkipValue(ref json);
                }
            }
            return made;
        }

        /// <summary>The members of an object's node the reader reads by, one bit each.</summary>
        [Flags]
        private enum NodeMembers
        {
            Id = 1,
            Type = 2,
            Owner = 4,
            Properties = 8,
            Items = 16,
            State = 32,
            Deferred = 64,
        }

        /// <summary>The bit of a member of an object's node; none for a member the reader passes over.</summary>
        private static NodeMembers NodeMember(string member) => member switch
        {
            "id" => NodeMembers.Id,
            "type" => NodeMembers.Type,
            "owner" => NodeMembers.Owner,
            "properties" => NodeMembers.Properties,
            "items" => NodeMembers.Items,
            "state" => NodeMembers.State,
            "deferred" => NodeMembers.Deferred,
            _ => 0,
        };

        /// <summary>
        /// Reads the nodes of the objects a writer met too deep (its "deferred"
        /// member), each a node of its own. Such an object belongs where it is
        /// referred to first, wherever the list stands: a writer puts the list
        /// after every reference to its objects, at the end of the outermost
        /// object, but one read before any reference (a list that stands in
        /// another node) is owned by the first holder that refers to it after.
        /// </summary>
        private void ReadDeferred(ref Utf8JsonReader json)
        {
            if (json.TokenType != JsonTokenType.StartArray)
                throw DocumentFile.Corrupt("the deferred objects are no list", Here() + ".deferred");
            int mark = _path.Count;
            StandInObject? outer = _container;
            _container = null; // New notes each node read before any reference to it (_unowned)
            _readingDeferred = true;
            try
            {
                for (int k = 0; Next(ref json) != JsonTokenType.EndArray; k++)
                {
                    _path.Add(new Segment(".deferred", k));
                    if (json.TokenType != JsonTokenType.StartObject)
                        throw Damaged("the deferred object is no object");
                    ReadNode(ref json, null, null);
                    _path.RemoveAt(mark);
                }
            }
            finally
            {
                _container = outer;
                _readingDeferred = false;
            }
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
        /// Skips the rest of an item's node of a type the library does not
        /// know, whose member `json` stands at, keeping the numbers its
        /// properties give (its ids, which the items after it may follow);
        /// null when the node names an owner of its own.
        /// </summary>
        private Dictionary<string, long>? SkipLeftOut(ref Utf8JsonReader json)
        {
            var numbers = new Dictionary<string, long>(StringComparer.Ordinal);
            bool owned = true;
            SkipValue(ref json);
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                string member = Name(ref json);
                Next(ref json);
                owned &= member != "owner";
                if (member != "properties" || json.TokenType != JsonTokenType.StartObject)
                {
                    SkipValue(ref json);
                    continue;
                }
                while (Next(ref json) == JsonTokenType.PropertyName)
                {
                    string name = Name(ref json);
                    Next(ref json);
                    if (IntegerValue(ref json) is long number)
                        numbers[name] = number;
                }
            }
            return owned ? numbers : null;
        }

        /// <summary>The number of a value tagged as an integer ({"uint": 16}), read to its end; null for any other value.</summary>
        private long? IntegerValue(ref Utf8JsonReader json)
        {
            if (json.TokenType != JsonTokenType.StartObject)
            {
                SkipValue(ref json);
                return null;
            }
            long? number = null;
            int members = 0;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                members++;
                bool integer = Name(ref json) is "int" or "long" or "short" or "sbyte" or "byte" or "ushort" or "uint" or "ulong";
                Next(ref json);
                if (integer && json.TokenType == JsonTokenType.Number && json.TryGetInt64(out long given))
                    number = given;
                else
                    SkipValue(ref json);
            }
            return members == 1 ? number : null;
        }

        /// <summary>
        /// Reads one member of an object node that holds what it keeps: its
        /// properties, items or state (read as a node, at `statePath`).
        /// `expected` gives the room to make for a new object's properties and
        /// items, and learns how many it had. Properties that are no object,
        /// items that are no list and a null among the items are damage; items
        /// or a state where the object's type keeps none (what an earlier
        /// version of a type kept) are left out.
        /// </summary>
        private void ReadContent(ref Utf8JsonReader json, StandInObject target, string member, Func<string, bool>? keep, JsonNode? state,
                                 string? statePath, Sizes? expected)
        {
            int mark = _path.Count;
            switch (member)
            {
                case "properties" when json.TokenType != JsonTokenType.StartObject:
                    throw DocumentFile.Corrupt("the properties are no object", Here() + ".properties");
                case "items" when json.TokenType != JsonTokenType.StartArray:
                    throw DocumentFile.Corrupt("the items are no list", Here() + ".items");
                case "properties":
                    _readingItems = false;
                    bool reserved = expected != null && target.PropertyStore.Reserve(expected.Properties);
                    int given = _given.Count;
                    while (Next(ref json) == JsonTokenType.PropertyName)
                    {
                        string name = Name(ref json);
                        Next(ref json);
                        if (!Given(name, given))
                            throw DocumentFile.Corrupt("the property is given twice", $"{Here()}.{name}");
                        if (keep != null && !keep(name))
                        {
                            SkipValue(ref json);
                            continue;
                        }
                        _path.Add(new Segment("."));
                        _path.Add(new Segment(name));
                        _property = name;
                        object? value = Value(ref json);
                        if (value is Unmet unmet)
                            Await(unmet, new Slot(target, name, -1, Here()));
                        else if (Restored(ref value))
                            Store(target, name, value, null);
                        _path.RemoveRange(mark, 2);
                    }
                    ForgetGiven(given);
                    if (expected == null)
                        break;
                    if (reserved && target.PropertyStore.Count < expected.Properties)
                        target.PropertyStore.TrimExcess();
                    expected.Properties = target.PropertyStore.Count;
                    break;
                case "items" when target is not IDocumentState:
                    _readingItems = true;
                    _property = null;
                    bool reservedItems = expected is { Items: > 0 } && target.ReserveItems(expected.Items);
                    for (int k = 0; Next(ref json) != JsonTokenType.EndArray; k++)
                    {
                        _path.Add(new Segment(".items", k));
                        _lastReference = null;
                        int owners = _owners.Count;
                        object? item = Value(ref json, target);
                        if (item == null)
                            throw Damaged("a null is among the items");
                        if (item is Unmet unmet)
                        {
                            Await(unmet, new Slot(target, null, target.ItemList.Count, Here()));
                            target.ItemList.Add(null);
                        }
                        else if (Restored(ref item))
                        {
                            target.ItemList.Add(Item(target, item!, null));
                            // An item met again, one read before its node, or one whose node names another owner, may
                            // lie in the list twice or in another list of its kind too (ListsOwnItems, once the owners
                            // are given). Any other item's node lies here, and it is owned by the list (New).
                            if (item is StandInObject held &&
                                (ReferenceEquals(held, _lastReference) || _referredBefore.Contains(held) ||
                                 NamesAnOwner(held, owners)))
                                NoteElsewhere(target, held, target.ItemList.Count - 1, k, null);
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
                    _property = null;
                    own.LoadState(state, this, statePath!);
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

        /// <summary>Whether the node of `made`, read since the named owners numbered `since`, names an owner.</summary>
        private bool NamesAnOwner(StandInObject made, int since)
        {
            for (int k = since; k < _owners.Count; k++)
            {
                if (ReferenceEquals(_owners[k].Target, made))
                    return true;
            }
            return false;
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
            _referredBefore.Add(made);
            foreach (Slot slot in slots)
            {
                if (slot.Values != null)
                    slot.Values[slot.Item] = made;
                else if (slot.Property != null)
                    Store(slot.Holder, slot.Property, made, slot.Path);
                else
                {
                    slot.Holder.ItemList[slot.Item] = Item(slot.Holder, made, slot.Path);
                    NoteElsewhere(slot.Holder, made, slot.Item, -1, slot.Path);
                }
                _read.Referenced(slot.Holder, made, slot.Property == null && slot.Values == null);
            }
        }

        /// <summary>Stores the value of a property read; a value of a kind the property does not hold (HeldTypes) is damage at `path` (here when null).</summary>
        private void Store(StandInObject holder, string property, object? value, string? path)
        {
            if (!HeldTypes.Admits(holder.GetType(), property, value))
                throw DocumentFile.Corrupt($"the property holds no {value!.GetType().Name}", path ?? Here());
            holder.PropertyStore[property] = value;
        }

        /// <summary>`item`, read as an item of `holder`; an item of a kind the collection does not hold (HeldTypes) is damage at `path` (here when null).</summary>
        private object Item(StandInObject holder, object item, string? path) =>
            HeldTypes.AdmitsItem(holder.GetType(), item)
                ? item
                : throw DocumentFile.Corrupt($"the {holder.GetType().Name} holds no {item.GetType().Name}", path ?? Here());

        /// <summary>The names of an object searched in order before they are found by a set (_givenMany).</summary>
        private const int GivenSearchedInOrder = 16;

        /// <summary>
        /// Notes `name` as given in the object being read, whose names start
        /// at the `from`th of _given; false when it was given there before.
        /// The names of an object of many are kept in a set as well, so that
        /// each costs the same however many came before it.
        /// </summary>
        private bool Given(string name, int from)
        {
            int count = _given.Count - from;
            if (count < GivenSearchedInOrder)
            {
                foreach (string each in CollectionsMarshal.AsSpan(_given)[from..])
                {
                    if (string.Equals(each, name))
                        return false;
                }
            }
            else
            {
                if (count == GivenSearchedInOrder)
                {
                    foreach (string each in CollectionsMarshal.AsSpan(_given)[from..])
                        _givenMany.Add((from, each));
                }
                if (!_givenMany.Add((from, name)))
                    return false;
            }
            _given.Add(name);
            return true;
        }

        /// <summary>Forgets the names given in the object whose names start at the `from`th of _given, once it is read.</summary>
        private void ForgetGiven(int from)
        {
            if (_given.Count - from > GivenSearchedInOrder)
            {
                foreach (string each in CollectionsMarshal.AsSpan(_given)[from..])
                    _givenMany.Remove((from, each));
            }
            _given.RemoveRange(from, _given.Count - from);
        }

        /// <summary>The library type a node names; null for a type the library does not know.</summary>
        private Type? TypeNamed(string typeName)
        {
            if (!_types.TryGetValue(typeName, out Type? type))
                _types[typeName] = type = LibraryTypes.ObjectType(typeName);
            return type;
        }

        /// <summary>
        /// A new object of a library type. It belongs to the object it is read
        /// in, or, for an object referred to before its node, to the first
        /// object that referred to it (one read in a deferred list before any
        /// reference to it: to the first that refers to it after, Reference).
        /// A setting that first object refers to as a setting of its own
        /// (RefersAsASetting: a paragraph's end-of-paragraph format naming the
        /// portion format of another box) belongs to the object its node lies
        /// in, where there is one, in every version: the holders that referred
        /// to it before each get a copy (ReadObjects.SettingsOfTheirOwn).
        /// </summary>
        private StandInObject New(Type type, int? id)
        {
            var made = (StandInObject)StandInFactory.Create(type);
            Slot? first = id is int given && _unmet.TryGetValue(given, out List<Slot>? slots) ? slots[0] : null;
            made.Owner = first != null && (_container == null || !RefersAsASetting(first, made)) ? first.Holder : _container;
            _read.Made(made);
            if (_container != null && !ReferenceEquals(made.Owner, _container))
                _read.Referenced(_container, made, _readingItems); // the holder it is read in refers to it
            else if (made.Owner == null && _readingDeferred)
                _unowned.Add(made); // a deferred node read before any reference to it, owned by the first that refers to it
            return made;
        }

        /// <summary>
        /// Whether `slot` is a place in which its holder keeps `made` as a
        /// setting of its own (HandOver.KeepsAsSetting), not a child of its
        /// own (UnstoredChildren.OwnChildren): a box's link, a paragraph's
        /// end-of-paragraph format, a set effect's `to` given a format, a
        /// list of values there (HandOver.KeepsEachOfAList).
        /// </summary>
        private static bool RefersAsASetting(Slot slot, StandInObject made)
        {
            if (slot.Property == null)
                return false;
            var key = PropertyKey.For(slot.Property);
            return (slot.Values == null || HandOver.KeepsEachOfAList(slot.Holder.GetType(), key)) &&
                   HandOver.KeepsAsSetting(slot.Holder.GetType(), key, made) &&
                   !UnstoredChildren.OwnChildren(slot.Holder.GetType()).Contains(slot.Property);
        }

        /// <summary>
        /// What a node of the deck's own type inside the deck is read as (builds
        /// of earlier versions wrote a deck that a value named, `SetEffect().to
        /// = deck`, as such a node, a second deck inside the first): a reference
        /// to the deck, which its id names too, left out where the deck itself
        /// holds it (the deck's back-reference to itself answers it). Damage in
        /// a document whose writer writes a deck a value names as a reference
        /// (Damage.DeckAsAValue).
        /// </summary>
        private StandInObject? TheDeck(int? id)
        {
            if (Refuses(Damage.DeckAsAValue))
                throw Damaged($"the {_deck!.GetType().Name} lies in itself");
            if (id is int given)
                Register(given, _deck!);
            if (ReferenceEquals(_container, _deck))
                return Skip<StandInObject>(Here());
            _lastReference = _deck;
            return Referenced(_deck!);
        }

        /// <summary>An object read before, met again: noted for the check of the whole read (ReadObjects).</summary>
        private StandInObject Referenced(StandInObject known)
        {
            if (_container == null)
                return known;
            _read.Referenced(_container, known, _readingItems);
            return known;
        }

        /// <summary>
        /// Notes an item of `list`, at `index` (the `written`th in the
        /// document), that the list may hold only once and only as the list
        /// that owns it (ListedOnce): one met again (its node read after a
        /// reference to it included), one that another object owns for now
        /// (a reference read before its node), or one whose node names its
        /// owner. `path` is the item's, when it is not the one being read.
        /// </summary>
        private void NoteElsewhere(StandInObject list, StandInObject item, int index, int written, string? path)
        {
            if (!ListedOnce.Applies(list.GetType()))
                return;
            if (Refuses(Damage.ListedAgain) && path == null && !_listPaths.ContainsKey(list))
                _listPaths[list] = Here(leaveOut: 1);
            _elsewhere.Add((list, item, index, written, path));
        }

        /// <summary>
        /// Once the owners are given: an object lies in one list, the one
        /// that owns it, and there once, as the tracker the writer asks too
        /// decides it of each item noted (ListedOnce.Breach). Where a list
        /// holds an item again (after its first place in the list that owns
        /// it; in another list of its kind, a shape on two slides), a list
        /// that owns what it is handed holds a copy of its own there, which
        /// reads the same, as a live list takes such an item
        /// (ItemCollection.TakesACopy), in every version: the builds before
        /// such a list took copies wrote one item in two places into the
        /// newest version, in whichever order they met its holders. Any other
        /// list is damaged where it holds the item again, in a document held
        /// to every rule (Damage.ListedAgain); in an older one the place is
        /// noted to be dropped (DropRepeats), so that the object stays where
        /// it lies first in the list that owns it.
        /// </summary>
        private void ListsOwnItems()
        {
            List<(StandInObject List, StandInObject Item, int Index)>? copied = null;
            foreach ((StandInObject list, StandInObject item, int index, int written, string? path) in _elsewhere)
            {
                if (_listedOnce.Breach(list, list.HeldItems, item.Owner, item, index) is not string what)
                    continue;
                if (ItemCollection.TakesACopy(list, item))
                    (copied ??= []).Add((list, item, index));
                else if (Refuses(Damage.ListedAgain))
                    throw DocumentFile.Corrupt($"the {item.GetType().Name} {what}", path ?? $"{_listPaths[list]}.items[{written}]");
                else
                    _repeats.Add((list, index));
            }
            if (copied == null)
                return;
            foreach ((StandInObject list, StandInObject item, int index) in copied)
                list.ItemList[index] = ReadObjects.CopyOf(list, item);
        }

        /// <summary>
        /// Drops the places ListsOwnItems noted in a document of an earlier
        /// version: an object listed again in the list that owns it, or in a
        /// list of that list's kind that does not. Called once the ids are
        /// given (DocumentIdentifiers.GiveRead), which follow from the items
        /// as the file lists them.
        /// </summary>
        public void DropRepeats()
        {
            _repeats.Sort((a, b) => b.Index.CompareTo(a.Index)); // each list's later places first
            var dropped = new Dictionary<StandInObject, HashSet<int>>(ReferenceEqualityComparer.Instance);
            foreach ((StandInObject list, int index) in _repeats)
            {
                if (!dropped.TryGetValue(list, out HashSet<int>? places))
                    dropped[list] = places = new HashSet<int>();
                if (places.Add(index))
                    list.ItemList.RemoveAt(index);
            }
            _repeats.Clear();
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

        /// <summary>
        /// The value at `json`, read to its end: Unrestored, Reported or Unmet
        /// where it is no value to keep; a malformed value is damage. `itemOf`
        /// is the object whose item it is, when it is one.
        /// </summary>
        private object? Value(ref Utf8JsonReader json, StandInObject? itemOf = null)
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
                        throw Damaged(DocumentInput.BadText);
                    }
                case JsonTokenType.True:
                case JsonTokenType.False:
                    return json.GetBoolean();
                case JsonTokenType.Number:
                    return json.TryGetSingle(out float number) && float.IsFinite(number) ? number : throw Damaged("the number is no float");
                case JsonTokenType.StartObject:
                    Utf8JsonReader peek = _input!.Peek(ref json);
                    if (peek.TokenType != JsonTokenType.PropertyName)
                        throw Damaged("an empty object is no value");
                    switch (Name(ref peek))
                    {
                        case "ref":
                            return Reference(ref json);
                        case "id" or "type":
                            return ReadNode(ref json, null, null, itemOf) ?? Reported;
                        case "array":
                            return Array(ref json);
                        case "enum" or "value":
                            return Enumerated(ref json);
                        default:
                            return Tagged(ref json);
                    }
                default:
                    throw Damaged("a list is no value");
            }
        }

        /// <summary>The object {"ref": id} names: read already, or Unmet until its node comes.</summary>
        private object Reference(ref Utf8JsonReader json)
        {
            Next(ref json); // "ref"
            if (Next(ref json) != JsonTokenType.Number || !json.TryGetInt32(out int id) || Next(ref json) != JsonTokenType.EndObject)
                throw Damaged("the reference is malformed");
            if (!_objects.TryGet(id, out StandInObject? known))
                return new Unmet(id);
            if (_unowned.Remove(known!))
            {
                known!.Owner = _container;
                _read.OwnedWhereReferred(known, Here());
            }
            _lastReference = known;
            return Referenced(known!);
        }

        /// <summary>
        /// An Object value given as a list: {"array": [...]}, its values
        /// restored as far as they can be. A reference to an object whose node
        /// comes later (one the writer deferred, met first deeper in a list)
        /// takes its place in the list once the node is read (Register).
        /// </summary>
        private object Array(ref Utf8JsonReader json)
        {
            Next(ref json); // "array"
            if (Next(ref json) != JsonTokenType.StartArray)
                throw Damaged("the array is no list");
            var values = new List<object?>();
            string? property = _property; // of the container, which holds the list
            List<(Unmet Unmet, int Index, string Path)>? unmet = null; // the places of references to nodes not read yet
            int mark = _path.Count;
            for (int k = 0; Next(ref json) != JsonTokenType.EndArray; k++)
            {
                _path.Add(new Segment("", k));
                object? item = Value(ref json);
                if (item is Unmet later && _container != null)
                {
                    (unmet ??= []).Add((later, values.Count, Here()));
                    values.Add(null);
                }
                else if (Restored(ref item))
                    values.Add(item);
                _path.RemoveAt(mark);
            }
            if (Next(ref json) != JsonTokenType.EndObject)
                throw Damaged("the array has other members");
            object?[] array = values.ToArray();
            foreach ((Unmet later, int index, string path) in unmet ?? [])
                Await(later, new Slot(_container!, property, index, path, array));
            return array;
        }

        /// <summary>A library enumeration's member: {"enum": name, "value": number}; Unrestored for an enumeration the library does not know.</summary>
        private object Enumerated(ref Utf8JsonReader json)
        {
            string? name = null;
            long? value = null;
            int members = 0;
            while (Next(ref json) == JsonTokenType.PropertyName)
            {
                members++;
                string member = Name(ref json);
                Next(ref json);
                if (member == "enum" && json.TokenType == JsonTokenType.String)
                    name = Name(ref json);
                else if (member == "value" && json.TokenType == JsonTokenType.Number && json.TryGetInt64(out long number))
                    value = number;
                else
                    throw Damaged($"the enumeration's '{member}' is malformed");
            }
            if (members != 2 || name == null || value is not long given)
                throw Damaged("the enumeration's member is malformed");
            if (!_enums.TryGetValue(name, out Type? type))
                _enums[name] = type = LibraryTypes.EnumType(name);
            return type == null ? Unrestored : Enum.ToObject(type, given);
        }

        /// <summary>A value of one tagged member ({"int": 3}); Unrestored for an unknown tag; a value of the wrong kind for its tag is damage.</summary>
        private object Tagged(ref Utf8JsonReader json)
        {
            Next(ref json);
            string tag = Name(ref json);
            Next(ref json);
            object value;
            try
            {
                value = TaggedValue(tag, ref json);
            }
            catch (Exception error) when (error is FormatException or InvalidOperationException or OverflowException or
                                          ArgumentException)
            {
                throw Damaged($"the value is of the wrong kind for its tag '{tag}'");
            }
            if (Next(ref json) != JsonTokenType.EndObject)
                throw Damaged($"the value tagged '{tag}' has other members");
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
        private T? Skip<T>(string path) where T : class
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
