using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>A sensitivity label; its content marks are one list, changed in place.</summary>
    public partial class SensitivityLabel : IDocumentState
    {
        private List<SensitivityLabelContentType>? _contentMarks;

        private List<SensitivityLabelContentType> ContentMarkTypes_Get() => _contentMarks ??= new List<SensitivityLabelContentType>();

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) =>
            _contentMarks is { Count: > 0 } marks ? writer.Values(marks.Cast<object?>()) : null;

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            JsonArray marks = ObjectGraphReader.List(state, path);
            for (int k = 0; k < marks.Count; k++)
            {
                if (!reader.TryValue(marks[k], $"{path}[{k}]", out object? mark))
                    continue;
                ContentMarkTypes_Get().Add(mark as SensitivityLabelContentType? ??
                                           throw DocumentFile.Corrupt("the value is no content mark", $"{path}[{k}]"));
            }
        }
    }
}
