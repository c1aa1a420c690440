using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Animation;

    /// <summary>
    /// Effects belong to the shapes of their slide. A sequence takes as a
    /// target or trigger only a shape of its own slide (as merge_cells takes
    /// only cells of its table), so no effect reaches into another slide or
    /// presentation, whose save would then copy that shape in; and when a
    /// shape leaves its slide, the effects on it and on the shapes inside it
    /// go with it, and so do the interactive sequences it triggers.
    /// </summary>
    internal static class ShapeAnimations
    {
        /// <summary>`shape`, when it is a shape of the slide `holder` belongs to; else ArgumentException naming `parameter`.</summary>
        public static T OnSlideOf<T>(StandInObject holder, T? shape, string parameter) where T : class
        {
            if (shape == null)
                throw new ArgumentNullException(parameter);
            if (shape is not StandInObject own || SlideOf(own, includeStart: false) is not { } slide ||
                !ReferenceEquals(slide, SlideOf(holder, includeStart: true)))
                throw new ArgumentException("The shape is no shape of this slide.", parameter);
            return shape;
        }

        /// <summary>
        /// Removes the effects on the shapes that left `collection` (and on
        /// the shapes inside them) from their slide's sequences, and the
        /// interactive sequences they trigger.
        /// </summary>
        public static void Forget(StandInObject collection, IReadOnlyCollection<object?> removed)
        {
            StandInObject[] shapes = removed.OfType<StandInObject>().ToArray();
            if (shapes.Length == 0 || SlideOf(collection, includeStart: true) is not StandInObject slide ||
                LibraryCalls.Kept<AnimationTimeLine>(slide, "Timeline") is not AnimationTimeLine timeline)
                return;
            bool Gone(object? target) => target is StandInObject shape && shapes.Any(s => Owners.IsOwnedBy(shape, s));
            SequenceCollection? interactive = LibraryCalls.Kept<SequenceCollection>(timeline, "InteractiveSequences");
            if (interactive != null)
            {
                foreach (Sequence triggered in interactive.Items.OfType<Sequence>().Where(s => Gone(s.GetProperty<object>("TriggerShape"))).ToArray())
                    interactive.Items.Remove(triggered);
            }
            IEnumerable<Sequence> sequences = interactive?.Items.OfType<Sequence>() ?? [];
            if (LibraryCalls.Kept<Sequence>(timeline, "MainSequence") is Sequence main)
                sequences = sequences.Prepend(main);
            foreach (Sequence sequence in sequences.ToArray())
            {
                foreach (Effect effect in sequence.Items.OfType<Effect>().Where(e => Gone(e.GetProperty<object>("TargetShape"))).ToArray())
                    sequence.Items.Remove(effect);
            }
        }

        private static object? SlideOf(StandInObject start, bool includeStart) =>
            Owners.FirstOf(start, typeof(IBaseSlide), includeStart);
    }
}
