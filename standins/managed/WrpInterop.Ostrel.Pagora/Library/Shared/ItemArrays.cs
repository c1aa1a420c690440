using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.StandIn.Library
{
    /// <summary>CopyTo of the library's collections, into a managed array or a Python list handed over.</summary>
    internal static class ItemArrays
    {
        public static void CopyTo(IReadOnlyList<object?> items, object? array, int index)
        {
            ArgumentNullException.ThrowIfNull(array);
            if (array is not IList target)
                throw new ArgumentException($"An array of {array.GetType().FullName} cannot take the items.", nameof(array));
            if (index < 0 || index > target.Count || target.Count - index < items.Count)
                throw new ArgumentException(
                    $"The array of {target.Count} items cannot take {items.Count} items from index {index}.", nameof(index));
            for (int k = 0; k < items.Count; k++)
                target[index + k] = items[k];
        }
    }
}
