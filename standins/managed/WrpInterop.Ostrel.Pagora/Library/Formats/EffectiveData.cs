using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// A format's effective data, read once (get_effective() of every object
    /// that has an effective-data type, unless it says more): a new object of its effective
    /// type (ObjectRules.EffectiveDataOf), owned by the format, whose store
    /// holds the format's values resolved as the effective view gives them:
    /// a NullableBool as a bool (NOT_DEFINED as false), an enumeration's
    /// NOT_DEFINED as its member 0, a colour format as its Color, the
    /// sub-formats the format owns as their own effective data, the other
    /// objects it owns (a font) and arrays as copies: the view holds none
    /// of the format's own objects, so it saves as a value of its own
    /// wherever it is held. A sub-format or colour format the format does
    /// not hold yet (UnstoredChildren: one that a read would make) is
    /// resolved as the first read would make it, so the view reads the same
    /// whether or not the sub-format was ever read, and before and after a
    /// save and reopen
    /// (a document leaves out a child that is still as a first read made it).
    /// A collection's items are resolved the same way. A format with more to
    /// give (IEffectiveSource) completes the snapshot itself.
    /// </summary>
    internal static class EffectiveData
    {
        /// <summary>Sub-formats nested deeper than this are left as they are (a guard against a cycle of owned objects).</summary>
        private const int MaxDepth = 32;

        public static StandInObject Of(StandInObject format) => Of(format, 0);

        /// <summary>The effective data of `format`, owned by `view`, a view that holds it (a theme view its schemes').</summary>
        public static StandInObject Under(StandInObject view, StandInObject format)
        {
            StandInObject made = Of(format, 0);
            made.Owner = view;
            return made;
        }

        /// <summary>The effective data of `source` as an object of `type` (a class or an effective-data interface).</summary>
        public static StandInObject As(StandInObject source, Type type) => Resolve(source, StandInTypes.ConcreteOf(type), 0);

        private static StandInObject Of(StandInObject format, int depth) =>
            Resolve(format, ObjectRules.EffectiveDataOf(format.GetType()), depth);

        private static StandInObject Resolve(StandInObject source, Type type, int depth)
        {
            StandInObject made = Make.Snapshot(source, type);
            foreach (KeyValuePair<string, object?> entry in made.PropertyStore.ToArray())
                made.PropertyStore[entry.Key] = Adopted(made, entry.Value, Value(source, entry.Value, depth));
            foreach (object? item in source.ItemList) // the new view's own: what the format's list admitted, resolved
                made.ItemList.Add(Adopted(made, item, Value(source, item, depth)));
            if (depth < MaxDepth)
            {
                foreach ((string property, Type child) in UnstoredChildren.MadeOnRead(source.GetType()))
                {
                    if (!source.PropertyStore.ContainsKey(property) && IsResolved(child))
                        made.PropertyStore[property] = Adopted(made, null, Value(source, Properties.MadeAnew(source, child), depth));
                }
            }
            (source as IEffectiveSource)?.CompleteEffective(made);
            return made;
        }

        /// <summary>Whether the view resolves a child of class `child`: one with effective data of its own, or a colour format.</summary>
        private static bool IsResolved(Type child) =>
            ObjectRules.HasEffectiveData(child) || typeof(ColorFormat).IsAssignableFrom(child);

        /// <summary>A nested effective view belongs to the view that holds it, as the format belonged to its holder.</summary>
        private static object? Adopted(StandInObject view, object? stored, object? resolved)
        {
            if (resolved is StandInObject nested && !ReferenceEquals(nested, stored))
                nested.Owner = view;
            return resolved;
        }

        private static object? Value(StandInObject owner, object? value, int depth) => value switch
        {
            NullableBool flag => flag == NullableBool.TRUE,
            Enum member when Enum.GetName(member.GetType(), member) == "NOT_DEFINED" => Enum.ToObject(member.GetType(), 0),
            ColorFormat color => color.CurrentColor,
            Array array => array.Clone(),
            StandInObject child when depth < MaxDepth && ReferenceEquals(child.Owner, owner) && ObjectRules.HasEffectiveData(child.GetType()) =>
                Of(child, depth + 1),
            StandInObject child when ReferenceEquals(child.Owner, owner) => Make.Clone(child),
            _ => value,
        };
    }

    /// <summary>A format whose effective data holds values its store does not (derived ones), added to the snapshot.</summary>
    internal interface IEffectiveSource
    {
        void CompleteEffective(StandInObject effective);
    }
}
