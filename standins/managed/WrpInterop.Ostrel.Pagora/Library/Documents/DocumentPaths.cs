using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Where an object read lies in its document, as a refusal names it:
    /// in each owner up, the property, item or place in a list of values
    /// that holds it ("presentation.Slides.items[0].Shapes.items[2]"), and
    /// ".state" for what an owner keeps in a state of its own.
    /// </summary>
    internal static class DocumentPaths
    {
        /// <summary>The path of `target`, an object under `root`, whose path is `rootPath`.</summary>
        public static string Of(StandInObject target, StandInObject root, string rootPath)
        {
            var places = new List<string>();
            for (StandInObject current = target; !ReferenceEquals(current, root) && current.Owner is StandInObject owner; current = owner)
                places.Add(PlaceIn(owner, current));
            places.Add(rootPath);
            places.Reverse();
            return string.Concat(places);
        }

        /// <summary>The path of the place where `holder`, an object under `root`, whose path is `rootPath`, holds `held`.</summary>
        public static string Holding(StandInObject holder, StandInObject held, StandInObject root, string rootPath) =>
            Of(holder, root, rootPath) + PlaceIn(holder, held);

        private static string PlaceIn(StandInObject owner, StandInObject held)
        {
            foreach (KeyValuePair<string, object?> entry in owner.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, held))
                    return "." + entry.Key;
                if (entry.Value is object?[] list && PlaceInList(list, held) is string place)
                    return "." + entry.Key + place;
            }
            System.ReadOnlySpan<object?> items = owner.HeldItems;
            for (int k = 0; k < items.Length; k++)
            {
                if (ReferenceEquals(items[k], held))
                    return $".items[{k}]";
            }
            return ".state";
        }

        /// <summary>The place of `held` in a list of values, however deep ("[2][0]"); null when it holds none.</summary>
        private static string? PlaceInList(object?[] list, StandInObject held)
        {
            for (int k = 0; k < list.Length; k++)
            {
                if (ReferenceEquals(list[k], held))
                    return $"[{k}]";
                if (list[k] is object?[] inner && PlaceInList(inner, held) is string place)
                    return $"[{k}]{place}";
            }
            return null;
        }
    }
}
