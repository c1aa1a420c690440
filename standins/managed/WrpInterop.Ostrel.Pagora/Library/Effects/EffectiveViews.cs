using System;
using System.Collections.Generic;
using System.Drawing;
using Ostrel.StandIn.Documents;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The effective view of a format, taken as a snapshot: a new object of the
    /// format's effective-data type holding its stored values as they are now,
    /// where each object the format holds that has an effective view of its
    /// own (an effect, a bevel, a camera, a light rig) is replaced by that
    /// view's snapshot, and a colour format by its colour. Later changes of
    /// the format do not reach a view taken before. The properties named in
    /// `absent` read null in the view while the format holds nothing under
    /// them (an effect not enabled), rather than a new default object.
    /// </summary>
    internal static class EffectiveViews
    {
        public static StandInObject Of(StandInObject source, params string[] absent)
        {
            StandInObject view = Make.Snapshot(source, ObjectRules.EffectiveDataOf(source.GetType()));
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
                view.PropertyStore[entry.Key] = Effective(entry.Value);
            foreach (string property in absent)
                view.PropertyStore.TryAdd(property, null);
            return view;
        }

        private static object? Effective(object? value) => value switch
        {
            Ostrel.Pagora.IColorFormat => LibraryCalls.Get(value, "Color") as Color? ?? Color.Empty,
            StandInObject held when ObjectRules.HasEffectiveData(held.GetType()) => Of(held),
            _ => StoredValues.Kept(value),
        };
    }
}
