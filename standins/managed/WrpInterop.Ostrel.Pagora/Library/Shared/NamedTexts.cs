using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Named text values kept as a collection's item list of names, in the
    /// order they were added, with each name's value and place in a
    /// dictionary beside it (tags, the properties of a control), so that a
    /// name is found, added, set or removed in constant time however many
    /// there are (removal and the index of a name in time of the logarithm
    /// of the count): a name keeps the place it took when added, and its
    /// index is that place less the places removed before it
    /// (RemovedPlaces), so a removal renumbers nothing; the places are
    /// numbered afresh only when a name is added beyond the places the
    /// removals can tell about, once per as many additions as there are names.
    /// Two names are the same when the collection's comparer says so; adding
    /// a name there already replaces its value, and a missing value is kept
    /// as the empty text. What the collection keeps outside its store goes
    /// into a document and into a copy through here, and a failed call puts
    /// it back through here too: each write of a value notes how to undo it
    /// (UndoLog.Note) beside the item list's own write, so that the names
    /// and their values never disagree. An undo puts back the values by
    /// name and leaves the places to be numbered afresh from the names on
    /// the next use (NumberPlaces), which the names then tell.
    /// </summary>
    internal sealed class NamedTexts
    {
        private readonly StandInObject _holder;
        private readonly string _kind;
        private readonly Dictionary<string, Entry> _entries; // by name
        private int _nextPlace; // the place the next name added takes
        private RemovedPlaces? _removed; // the places removed since they were last numbered; null while none is
        private bool _unnumbered; // a failed call put names back: the places are numbered afresh before they are read

        /// <summary>A name's value, and the place it took among the items (its index while nothing before it is removed).</summary>
        private record struct Entry(string Value, int Place);

        /// <param name="kind">What the names name, in the plural ("tags"), for the messages.</param>
        public NamedTexts(StandInObject holder, StringComparer comparer, string kind)
        {
            _holder = holder;
            _kind = kind;
            _entries = new Dictionary<string, Entry>(comparer);
        }

        /// <summary>The names, in the order they were added.</summary>
        public IEnumerable<string> Names => Items.Cast<string>();

        private ItemList Items => _holder.ItemList;

        /// <summary>The index of the name; -1 when there is no such name.</summary>
        public int IndexOf(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            Numbered();
            return _entries.TryGetValue(name, out Entry entry) ? IndexOfPlace(entry.Place) : -1;
        }

        private int IndexOfPlace(int place) => _removed == null ? place : place - _removed.Before(place);

        /// <summary>Adds the name with the value, or gives the name there already the value; the name's index.</summary>
        public int Set(string? name, string? value)
        {
            ArgumentNullException.ThrowIfNull(name);
            Numbered();
            ref Entry kept = ref CollectionsMarshal.GetValueRefOrNullRef(_entries, name);
            if (!Unsafe.IsNullRef(ref kept))
            {
                if (UndoLog.NotesStateOf(_holder))
                    NoteUndo(name, kept);
                kept.Value = value ?? string.Empty;
                return IndexOfPlace(kept.Place);
            }
            if (_removed != null && _nextPlace >= _removed.Capacity)
                NumberPlaces();
            Items.Add(name);
            if (UndoLog.NotesStateOf(_holder))
                NoteUndo(name, null);
            _entries[name] = new Entry(value ?? string.Empty, _nextPlace++);
            return Items.Count - 1;
        }

        /// <summary>Removes the name and its value; nothing when there is no such name.</summary>
        public void Remove(string? name)
        {
            int index = IndexOf(name);
            if (index >= 0)
                RemoveAt(index);
        }

        public void RemoveAt(int index)
        {
            string name = NameAt(index);
            Numbered();
            Items.RemoveAt(index);
            _entries.Remove(name, out Entry removed);
            if (UndoLog.NotesStateOf(_holder))
                NoteUndo(name, removed);
            if (Items.Count == 0)
            {
                _nextPlace = 0;
                _removed = null;
                return;
            }
            _removed ??= new RemovedPlaces(Math.Max(16, 2 * _nextPlace));
            _removed.Remove(removed.Place);
        }

        /// <summary>
        /// Notes how to give `name` back the entry it has (`before`), or to
        /// take it out when it had none, should the call fail: its place
        /// then follows from the names (Numbered).
        /// </summary>
        private void NoteUndo(string name, Entry? before) =>
            UndoLog.Note(_holder, () =>
            {
                if (before is Entry entry)
                    _entries[name] = entry;
                else
                    _entries.Remove(name);
                _unnumbered = true;
            });

        /// <summary>Numbers the places afresh when a failed call put names back (NoteUndo), before a place is read.</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private void Numbered()
        {
            if (_unnumbered)
                NumberPlaces();
        }

        /// <summary>Gives every name its index as its place, none removed before it.</summary>
        private void NumberPlaces()
        {
            _unnumbered = false;
            for (int k = 0; k < Items.Count; k++)
                CollectionsMarshal.GetValueRefOrNullRef(_entries, (string)Items[k]!).Place = k;
            _nextPlace = Items.Count;
            _removed = null;
        }

        public void Clear()
        {
            if (UndoLog.NotesStateOf(_holder))
            {
                var kept = new Dictionary<string, Entry>(_entries, _entries.Comparer);
                UndoLog.Note(_holder, () =>
                {
                    foreach (KeyValuePair<string, Entry> entry in kept)
                        _entries[entry.Key] = entry.Value;
                    _unnumbered = true;
                });
            }
            Items.Clear();
            _entries.Clear();
            _nextPlace = 0;
            _removed = null;
        }

        public string NameAt(int index)
        {
            if (index < 0 || index >= Items.Count)
                throw new ArgumentOutOfRangeException(nameof(index), index, $"The collection has {Items.Count} {_kind}.");
            return (string)Items[index]!;
        }

        public string ValueAt(int index) => _entries[NameAt(index)].Value;

        /// <summary>Gives the values to the texts of a copied collection, whose items are the names already.</summary>
        public void CopyTo(NamedTexts copy)
        {
            int place = 0;
            foreach (string name in Names)
                copy._entries[name] = new Entry(_entries[name].Value, place++);
            copy._nextPlace = place;
            copy._removed = null;
            copy._unnumbered = false;
        }

        /// <summary>[[name, value], ...] in the order of the names, each text as the document keeps it (DocumentText.Node).</summary>
        public JsonArray Save()
        {
            var pairs = new JsonArray();
            foreach (string name in Names)
                pairs.Add(new JsonArray(DocumentText.Node(name), DocumentText.Node(_entries[name].Value)));
            return pairs;
        }

        /// <summary>
        /// Sets every pair Save wrote, in order; a malformed pair is damage,
        /// and so is a name given twice (as the comparer tells) in a document
        /// `reader` holds to every rule, where an older one keeps the last value.
        /// </summary>
        public void Load(JsonNode? state, ObjectGraphReader reader, string path)
        {
            JsonArray pairs = ObjectGraphReader.List(state, path);
            for (int k = 0; k < pairs.Count; k++)
            {
                if (pairs[k] is not JsonArray { Count: 2 } pair || DocumentText.Read(pair[0]) is not string name ||
                    DocumentText.Read(pair[1]) is not string value)
                    throw DocumentFile.Corrupt("the pair is no name and text", $"{path}[{k}]");
                if (reader.Refuses(Damage.NameGivenTwice) && IndexOf(name) >= 0)
                    throw DocumentFile.Corrupt($"the name '{name}' is given twice", $"{path}[{k}]");
                Set(name, value);
            }
        }
    }
}
