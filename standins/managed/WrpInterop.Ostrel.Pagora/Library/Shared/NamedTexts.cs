using System;
using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Named text values kept as a collection's item list of names, in the
    /// order they were added, with the values in a dictionary beside it
    /// (tags, the properties of a control). Two names are the same when the
    /// collection's comparer says so; adding a name there already replaces
    /// its value, and a missing value is kept as the empty text. What the
    /// collection keeps outside its store goes into a document and into a
    /// copy through here.
    /// </summary>
    internal sealed class NamedTexts
    {
        private readonly StandInObject _holder;
        private readonly StringComparer _comparer;
        private readonly string _kind;
        private readonly Dictionary<string, string> _values;

        /// <param name="kind">What the names name, in the plural ("tags"), for the messages.</param>
        public NamedTexts(StandInObject holder, StringComparer comparer, string kind)
        {
            _holder = holder;
            _comparer = comparer;
            _kind = kind;
            _values = new Dictionary<string, string>(comparer);
        }

        /// <summary>The names, in the order they were added.</summary>
        public IEnumerable<string> Names => Items.Cast<string>();

        private List<object?> Items => _holder.ItemList;

        /// <summary>The index of the name; -1 when there is no such name.</summary>
        public int IndexOf(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            return Items.FindIndex(item => _comparer.Equals(item as string, name));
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
            _values[name!] = value ?? string.Empty;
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
            _values.Remove(name);
        }

        public void Clear()
        {
            Items.Clear();
            _values.Clear();
        }

        public string NameAt(int index)
        {
            if (index < 0 || index >= Items.Count)
                throw new ArgumentOutOfRangeException(nameof(index), index, $"The collection has {Items.Count} {_kind}.");
            return (string)Items[index]!;
        }

        public string ValueAt(int index) => _values[NameAt(index)];

        /// <summary>Gives the values to the texts of a copied collection, whose items are the names already.</summary>
        public void CopyTo(NamedTexts copy)
        {
            foreach (KeyValuePair<string, string> entry in _values)
                copy._values[entry.Key] = entry.Value;
        }

        /// <summary>[[name, value], ...] in the order of the names.</summary>
        public JsonArray Save()
        {
            var pairs = new JsonArray();
            foreach (string name in Names)
                pairs.Add(new JsonArray(name, _values[name]));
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
