using System.Globalization;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Documents;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A line format. Its custom dash pattern is a float[] of its own in the
    /// store, read from the array or Python sequence given during the call,
    /// never changed in place and handed out as a copy; setting one makes the
    /// dash style CUSTOM. The document keeps the pattern as the format's own
    /// state, since it keeps no arrays in stores.
    /// </summary>
    public partial class LineFormat : IDocumentState
    {
        private const string DashPattern = "CustomDashPattern";

        private float[]? CustomDashPattern_Get() => (float[]?)GetProperty<float[]>(DashPattern)?.Clone();

        private void CustomDashPattern_Set(float[]? value)
        {
            SetProperty(DashPattern, value?.Clone());
            if (value != null)
                SetProperty("DashStyle", LineDashStyle.CUSTOM);
        }

        /// <summary>Equal when both hold the same values.</summary>
        private bool Equals_000(ILineFormat? lineFormat) => lineFormat is LineFormat other && FormatValues.Same(this, other);

        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) =>
            GetProperty<float[]>(DashPattern) is float[] pattern
                ? new JsonArray(pattern.Select(v => (JsonNode?)JsonValue.Create(v.ToString("R", CultureInfo.InvariantCulture))).ToArray())
                : null;

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path)
        {
            if (state is JsonArray values)
                PropertyStore[DashPattern] = values.Select(v => float.Parse(v!.GetValue<string>(), NumberStyles.Float, CultureInfo.InvariantCulture)).ToArray();
        }
    }
}
