using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Lists of values a store holds as one value (an Object-typed value
    /// given as a Python list, read as an object[]; a typed array of
    /// objects), nested however deep. Each object such a list holds is held
    /// as a value on its own is (StandInObject.HeldObjects): noted as a
    /// reference, adopted, checked and copied with a copy, taken out when it
    /// leaves its document. A list is never changed in place, since a reader
    /// or a copy may share it: a change makes a new list of the same element
    /// type.
    /// </summary>
    internal static class ValueLists
    {
        /// <summary>The objects `list` holds, however deep, in order, each as often as it is held.</summary>
        public static IEnumerable<StandInObject> Objects(object?[] list)
        {
            foreach (object? value in list)
            {
                if (value is StandInObject held)
                    yield return held;
                else if (value is object?[] inner)
                {
                    foreach (StandInObject deeper in Objects(inner))
                        yield return deeper;
                }
            }
        }

        /// <summary>`list` with each value, however deep, made `map(value)`; `list` itself when no value changes.</summary>
        public static object?[] Mapped(object?[] list, Func<object?, object?> map)
        {
            object?[]? changed = null;
            for (int k = 0; k < list.Length; k++)
            {
                object? value = list[k];
                object? made = value is object?[] inner ? Mapped(inner, map) : map(value);
                if (changed == null && !ReferenceEquals(made, value))
                {
                    changed = (object?[])Array.CreateInstance(list.GetType().GetElementType()!, list.Length);
                    Array.Copy(list, changed, k);
                }
                if (changed != null)
                    changed[k] = made;
            }
            return changed ?? list;
        }

        /// <summary>`list` without `target`, however deep; `list` itself when it does not hold it.</summary>
        public static object?[] Without(object?[] list, StandInObject target)
        {
            List<object?>? kept = null;
            for (int k = 0; k < list.Length; k++)
            {
                object? value = list[k];
                object? made = value is object?[] inner ? Without(inner, target) : value;
                if (kept == null && (ReferenceEquals(value, target) || !ReferenceEquals(made, value)))
                {
                    kept = new List<object?>(list.Length);
                    for (int j = 0; j < k; j++)
                        kept.Add(list[j]);
                }
                if (kept != null && !ReferenceEquals(value, target))
                    kept.Add(made);
            }
            if (kept == null)
                return list;
            var without = (object?[])Array.CreateInstance(list.GetType().GetElementType()!, kept.Count);
            kept.CopyTo(without);
            return without;
        }

        /// <summary>Makes every list of values in the store of `holder` `change(list)`, where that is another list.</summary>
        public static void Rewrite(StandInObject holder, Func<object?[], object?[]> change)
        {
            List<(string Key, object?[] List)>? changed = null;
            foreach (KeyValuePair<string, object?> entry in holder.PropertyStore)
            {
                if (entry.Value is object?[] list && change(list) is var made && !ReferenceEquals(made, list))
                    (changed ??= []).Add((entry.Key, made));
            }
            foreach ((string key, object?[] made) in changed ?? [])
                holder.PropertyStore[key] = made;
        }
    }
}
