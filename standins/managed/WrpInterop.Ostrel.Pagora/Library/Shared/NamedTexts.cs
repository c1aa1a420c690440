using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.InteropServices;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Named text values kept as a collection's item list of names, in the
    /// order they were added, with each name's value and index in a
    /// dictionary beside it (tags, the properties of a control), so that a
    /// name is found, added or set in constant time however many there are.
    /// Two names are the same when the collection's comparer says so; adding
    /// a name there already replaces its value, and a missing value is kept
    /// as the empty text. What the collection keeps outside its store goes
    /// into a document and into a copy through here.
    /// </summary>
    internal sealed class NamedTexts
    {
        private readonly StandInObject _holder;
        private readonly string _kind;
        private readonly Dictionary<string, Entry> _entries; // by name

        /// <summary>A name's value, and its index among the items.</summary>
        private record struct Entry(string Value, int Index);

        /// <param name="kind">What the names name, in the plural ("tags"), for the messages.</param>
        public NamedTexts(StandInObject holder, StringComparer comparer, string kind)
        {
            _holder = holder;
            _kind = kind;
            _entries = new Dictionary<string, Entry>(comparer);
        }

        /// <summary>The names, in the order they were added.</summary>
        public IEnumerable<string> Names => Items.Cast<string>();

        private List<object?> Items => _holder.ItemList;

        /// <summary>The index of the name; -1 when there is no such name.</summary>
        public int IndexOf(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            return _entries.TryGetValue(name, out Entry entry) ? entry.Index : -1;
        }

        /// <summary>Adds the name with the value, or gives the name there already the value; the name's index.</summary>
        public int Set(string? name, string? value)
        {
            int index = IndexOf(name);
            if (index < 0)
            {
                Items.Add(name);
                index = Items.Count - 1;
            }
            _entries[name!] = new Entry(value ?? string.Empty, index);
            return index;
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
            Items.RemoveAt(index);
            _entries.Remove(name);
            for (int k = index; k < Items.Count; k++)
                CollectionsMarshal.GetValueRefOrNullRef(_entries, (string)Items[k]!).Index = k;
        }

        public void Clear()
        {
            Items.Clear();
            _entries.Clear();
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
            foreach (KeyValuePair<string, Entry> entry in _entries)
                copy._entries[entry.Key] = entry.Value;
        }

        /// <summary>[[name, value], ...] in the order of the names.</summary>
        public JsonArray Save()
        {
            var pairs = new JsonArray();
            foreach (string name in Names)
                pairs.Add(new JsonArray(name, _entries[name].Value));
            return pairs;
        }

        /// <summary>Sets every pair Save wrote, in order; a malformed pair is damage.</summary>
        public void Load(JsonNode? state, string path)
        {
            JsonArray pairs = ObjectGraphReader.List(state, path);
            for (int k = 0; k < pairs.Count; k++)
            {
                if (pairs[k] is JsonArray { Count: 2 } pair && ObjectGraphReader.Text(pair[0]) is string name &&
                    ObjectGraphReader.Text(pair[1]) is string value)
                    Set(name, value);
                else
                    throw DocumentFile.Corrupt("the pair is no name and text", $"{path}[{k}]");
            }
        }
    }
}
