using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The masters of a presentation. A master that slides depend on is never
    /// removed, and neither is the last one; a clone comes with copies of its
    /// layouts. Every change shows in the presentation-wide layouts.
    /// </summary>
    public partial class MasterSlideCollection
    {
        private void Remove_000(IMasterSlide? value) => Remove(Items.Member<MasterSlide>(value, nameof(value)));

        private void RemoveAt_000(int index) => Remove((MasterSlide)Items[index]!);

        private void RemoveUnused_000(bool ignorePreserveField)
        {
            foreach (MasterSlide master in Items.OfType<MasterSlide>().ToArray())
            {
                bool kept = SlideTree.DependingOn(master).Length > 0 || Items.Count == 1 ||
                            (!ignorePreserveField && master.GetProperty<bool>("Preserve"));
                if (!kept)
                    Remove(master);
            }
        }

        private IMasterSlide AddClone_000(IMasterSlide? sourceMaster) =>
            Changed(Items.Add(Make.Clone(SlideTree.As<MasterSlide>(sourceMaster, nameof(sourceMaster)))));

        private IMasterSlide InsertClone_000(int index, IMasterSlide? sourceMaster) =>
            Changed(Items.Insert(Items.InsertionIndex(index),
                                 Make.Clone(SlideTree.As<MasterSlide>(sourceMaster, nameof(sourceMaster)))));

        private void Remove(MasterSlide master)
        {
            int users = SlideTree.DependingOn(master).Length;
            if (users > 0)
                throw new InvalidOperationException(
                    $"The master '{master.GetProperty<string>("Name")}' cannot be removed: {users} slide(s) depend on it.");
            if (Items.Count == 1)
                throw new InvalidOperationException("The last master of a presentation cannot be removed.");
            Items.TryRemove(master);
            Changed(master);
        }

        private T Changed<T>(T master)
        {
            if (SlideTree.PresentationOf(this) is Presentation presentation)
                SlideTree.RefreshLayouts(presentation);
            return master;
        }
    }
}
