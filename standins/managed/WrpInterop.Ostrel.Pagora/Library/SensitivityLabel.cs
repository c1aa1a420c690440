using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A sensitivity label. Its content marks are its item list, which the
    /// list it hands out shows and changes in place (ContentMarks), so that
    /// every write of them is an item list's, which a failed call undoes.
    /// </summary>
    public partial class SensitivityLabel : IDocumentState
    {
        private ContentMarks? _marks; // the view handed out: the item list is what it keeps

        private IList<SensitivityLabelContentType> ContentMarkTypes_Get() => _marks ??= new ContentMarks(ItemList);

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => ItemList.Count > 0 ? writer.Values(ItemList) : null;

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            JsonArray marks = ObjectGraphReader.List(state, path);
            for (int k = 0; k < marks.Count; k++)
            {
                if (!reader.TryValue(marks[k], $"{path}[{k}]", out object? mark))
                    continue;
                // A content mark is a value: no rule of lists asks about it, only its kind, here.
                ItemList.Add(mark as SensitivityLabelContentType? ??
                             throw DocumentFile.Corrupt("the value is no content mark", $"{path}[{k}]"));
            }
        }

        /// <summary>The content marks of a label as a list of their kind: its item list, read and changed in place.</summary>
        private sealed class ContentMarks(ItemList items) : IList<SensitivityLabelContentType>
        {
            public SensitivityLabelContentType this[int index]
            {
                get => (SensitivityLabelContentType)items[index]!;
                set => items[index] = value;
            }

            public int Count => items.Count;

            public bool IsReadOnly => false;

            public void Add(SensitivityLabelContentType item) => items.Add(item);

            public void Clear() => items.Clear();

            public bool Contains(SensitivityLabelContentType item) => items.Contains(item);

            public void CopyTo(SensitivityLabelContentType[] array, int arrayIndex)
            {
                ArgumentNullException.ThrowIfNull(array);
                for (int k = 0; k < items.Count; k++)
                    array[arrayIndex + k] = (SensitivityLabelContentType)items[k]!;
            }

            public IEnumerator<SensitivityLabelContentType> GetEnumerator() => items.Cast<SensitivityLabelContentType>().GetEnumerator();

            IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

            public int IndexOf(SensitivityLabelContentType item) => items.IndexOf(item);

            public void Insert(int index, SensitivityLabelContentType item) => items.Insert(index, item);

            public bool Remove(SensitivityLabelContentType item) => items.Remove(item);

            public void RemoveAt(int index) => items.RemoveAt(index);
        }
    }
}
