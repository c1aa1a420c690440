using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The entries of a summary zoom, one per section at most: each a summary
    /// zoom section whose target is the section and whose title starts as the
    /// section's name.
    /// </summary>
    public partial class SummaryZoomSectionCollection
    {
        private ISummaryZoomSection AddSummaryZoomSection_000(ISection? section) => Add(section);

        private ISummaryZoomSection? GetSummarySection_000(ISection? section) => EntryOf(section);

        /// <summary>Removes the entry of `section`; a section without one is refused as every item a collection does not hold.</summary>
        private void RemoveSummaryZoomSection_000(ISection? section) =>
            Items.Remove<SummaryZoomSection>((object?)EntryOf(section) ?? section, nameof(section));

        private int IndexOf_000(ISummaryZoomSection? summaryZoomSection) => Items.IndexOf(summaryZoomSection);

        private void Clear_000() => Items.Clear();

        /// <summary>The entry of `section`: the one there is, or a new one appended.</summary>
        internal SummaryZoomSection Add(ISection? section) =>
            EntryOf(section) ?? Make.Add<SummaryZoomSection>(
                this, ("TargetSection", section ?? throw new System.ArgumentNullException(nameof(section))),
                ("Title", LibraryCalls.Get(section, "Name") as string));

        private SummaryZoomSection? EntryOf(ISection? section) =>
            section == null
                ? null
                : Items.OfType<SummaryZoomSection>().FirstOrDefault(entry =>
                    ReferenceEquals(entry.GetProperty<ISection>("TargetSection"), section));
    }
}
