using System;
using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Tags: named text values. The item list holds the names, in the order
    /// the tags were added (so the collection's length, iteration and
    /// containment see the names); the values are kept beside them. Names
    /// are compared without regard to case, as the tags of presentation
    /// documents are; adding a tag whose name exists replaces its value.
    /// </summary>
    public partial class TagCollection : IDocumentState
    {
        private Dictionary<string, string>? _values;

        private Dictionary<string, string> Values => _values ??= new Dictionary<string, string>(StringComparer.OrdinalIgnoreCase);

        private int Add_000(string? name, string? value)
        {
            ArgumentNullException.ThrowIfNull(name);
            int index = IndexOfName_000(name);
            if (index < 0)
            {
                ItemList.Add(name);
                index = ItemList.Count - 1;
            }
            Values[name] = value ?? string.Empty;
            return index;
        }

        private void Remove_000(string? name)
        {
            int index = IndexOfName_000(name);
            if (index >= 0)
                RemoveAt_000(index);
        }

        private int IndexOfName_000(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            return ItemList.FindIndex(item => StringComparer.OrdinalIgnoreCase.Equals(item as string, name));
        }

        private void RemoveAt_000(int index)
        {
            string name = GetNameByIndex_000(index);
            ItemList.RemoveAt(index);
            Values.Remove(name);
        }

        private void Clear_000()
        {
            ItemList.Clear();
            Values.Clear();
        }

        private string GetValueByIndex_000(int index) => Values[GetNameByIndex_000(index)];

        private string GetNameByIndex_000(int index)
        {
            if (index < 0 || index >= ItemList.Count)
                throw new ArgumentOutOfRangeException(nameof(index), index, $"The collection has {ItemList.Count} tags.");
            return (string)ItemList[index]!;
        }

        private string[] GetNamesOfTags_000() => ItemList.Cast<string>().ToArray();

        /// <summary>A copied collection (of a cloned slide) gets the values too.</summary>
        protected internal override void CopyStateTo(StandInObject copy) => NamedTexts.CopyInto(Values, ((TagCollection)copy).Values);

        /// <summary>[[name, value], ...] in order.</summary>
        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => NamedTexts.Save(ItemList.Cast<string>(), Values);

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path) =>
            NamedTexts.Load(state, reader, path, (name, value) => Add_000(name, value));
    }
}
