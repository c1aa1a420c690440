using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A layout slide: its master is the one whose layout collection holds
    /// it (ILayoutSlide's back-reference) unless another of its presentation
    /// is set, its depending slides those on it.
    /// A new layout carries the placeholders of its kind (Placeholders).
    /// </summary>
    public partial class LayoutSlide
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Placeholders.FillLayout(this);
        }

        private ISlide[] GetDependingSlides_000() => SlideTree.DependingOn(this);

        private bool HasDependingSlides_Get() => SlideTree.DependingOn(this).Length > 0;

        private void Remove_000() => Remove();

        /// <summary>Takes the layout out of its master and the presentation; refused while slides are on it.</summary>
        internal void Remove()
        {
            ItemCollection layouts = ItemCollection.OwningCollection<MasterLayoutSlideCollection>(this);
            int users = SlideTree.DependingOn(this).Length;
            if (users > 0)
                throw new InvalidOperationException(
                    $"The layout '{GetProperty<string>("Name")}' cannot be removed: {users} slide(s) are on it.");
            Presentation? presentation = SlideTree.PresentationOf(this);
            layouts.TryRemove(this);
            if (presentation != null)
                SlideTree.RefreshLayouts(presentation);
        }
    }
}
