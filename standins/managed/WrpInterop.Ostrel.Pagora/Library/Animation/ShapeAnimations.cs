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
    /// presentation, whose save would then copy that shape in. When a shape
    /// leaves its slide, the effects on it and on the shapes inside it go
    /// with it, and so do the interactive sequences it triggers (IEffect and
    /// ISequence go with their shapes: StandIn/References.cs).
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

        private static object? SlideOf(StandInObject start, bool includeStart) =>
            Owners.FirstOf(start, typeof(IBaseSlide), includeStart);
    }
}
