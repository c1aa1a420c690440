using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>The sensitivity labels of a presentation, in its item list.</summary>
    public partial class SensitivityLabelCollection
    {
        private ISensitivityLabel Add_000(string? id, Guid siteId, bool isEnabled, SensitivityLabelAssignmentType methodType) =>
            Make.Add<SensitivityLabel>(this, ("Id", id), ("SiteId", siteId), ("IsEnabled", isEnabled),
                                       ("AssignmentMethodType", methodType));

        /// <summary>Adds an existing label; the index it got.</summary>
        private int Add_001(ISensitivityLabel? label)
        {
            Items.Add(label);
            return Items.Count - 1;
        }

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        private void CopyTo_000(object? array, int index) => ItemArrays.CopyTo(ItemList, array, index);

    }
}
