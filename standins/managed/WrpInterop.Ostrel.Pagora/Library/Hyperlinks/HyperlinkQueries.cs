using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The hyperlink queries of a presentation, a slide or a text frame (their
    /// owner): the hyperlink containers under the owner, found through the
    /// objects it owns, in document order, that hold a click hyperlink, a
    /// mouse-over hyperlink or either; removing them all clears both of every
    /// container found. Objects the owner only refers to (a target slide, a
    /// layout) are not searched.
    /// </summary>
    public partial class HyperlinkQueries
    {
        private const string Click = "HyperlinkClick";
        private const string MouseOver = "HyperlinkMouseOver";

        private List<IHyperlinkContainer> GetHyperlinkClicks_000() => Holding(Click);

        private List<IHyperlinkContainer> GetHyperlinkMouseOvers_000() => Holding(MouseOver);

        private List<IHyperlinkContainer> GetAnyHyperlinks_000() => Holding(Click, MouseOver);

        private void RemoveAllHyperlinks_000()
        {
            foreach (StandInObject container in Holding(Click, MouseOver).Cast<StandInObject>())
            {
                container.SetProperty(Click, null);
                container.SetProperty(MouseOver, null);
            }
        }

        private List<IHyperlinkContainer> Holding(params string[] properties) =>
            Containers().Where(container => properties.Any(name => container.GetProperty<IHyperlink>(name) != null))
                        .Cast<IHyperlinkContainer>().ToList();

        /// <summary>The hyperlink containers under the owner, each once, depth first in store and item order.</summary>
        private IEnumerable<StandInObject> Containers()
        {
            StandInObject root = Owner ?? throw new InvalidOperationException("The hyperlink queries belong to no object.");
            return Walks.DepthFirst(new[] { root }, Owned).Where(found => found is IHyperlinkContainer);
        }

        /// <summary>The objects `holder` owns, its stored values by name and then its items, leaving out these queries.</summary>
        private IEnumerable<StandInObject> Owned(StandInObject holder) =>
            holder.PropertyStore.OrderBy(entry => entry.Key, StringComparer.Ordinal)
                  .Select(entry => entry.Value)
                  .Concat(holder.ItemList)
                  .OfType<StandInObject>()
                  .Where(child => ReferenceEquals(child.Owner, holder) && !ReferenceEquals(child, this));
    }
}
