using System;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The sensitivity labels of a presentation, in its item list.</summary>
    public partial class SensitivityLabelCollection
    {
        private ISensitivityLabel Add_000(string? id, Guid siteId, bool isEnabled, SensitivityLabelAssignmentType methodType)
        {
            var label = new SensitivityLabel();
            label.SetProperty("Id", id);
            label.SetProperty("SiteId", siteId);
            label.SetProperty("IsEnabled", isEnabled);
            label.SetProperty("AssignmentMethodType", methodType);
            ItemList.Add(label);
            return label;
        }

        /// <summary>Adds an existing label; the index it got.</summary>
        private int Add_001(ISensitivityLabel? label)
        {
            ArgumentNullException.ThrowIfNull(label);
            ItemList.Add(label);
            return ItemList.Count - 1;
        }

        private void RemoveAt_000(int index) => ItemList.RemoveAt(index);

        private void Clear_000() => ItemList.Clear();

        private void CopyTo_000(object? array, int index) => ItemArrays.CopyTo(ItemList, array, index);

        private int Count_Get() => ItemList.Count;
    }
}
