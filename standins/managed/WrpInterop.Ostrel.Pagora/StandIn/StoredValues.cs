using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Values crossing into and out of a property store or item list. Byte
    /// arrays and float arrays (rotations, vectors, path data, dash patterns)
    /// are copied both ways: the store never shares its items with a caller,
    /// so a caller changing an array it gave or got (a managed array behind a
    /// Python wrapper, one assigned to another property) cannot change what
    /// the object holds. (Every read passes here: the check for an array
    /// comes first, being the cheaper one for the values most reads give.)
    /// </summary>
    internal static class StoredValues
    {
        /// <summary>The value a store keeps of `value`.</summary>
        public static object? Kept(object? value) => value is Array array && IsCopied(array) ? array.Clone() : value;

        /// <summary>The value a read (or a hand-written method's result) hands out of `value`.</summary>
        public static object? Given(object? value) => value is Array array && IsCopied(array) ? array.Clone() : value;

        /// <summary>
        /// Whether `value` is an object or a list of values, which may hold
        /// objects: only such a value has a deck to check, an owner to take or
        /// a reference to note as a store takes it (SameDeck, Owners,
        /// References); a number, a text or an array of numbers has none.
        /// (An array is told apart as one first: a cast to an array type costs
        /// more than one to a class, and most values are no arrays.)
        /// </summary>
        public static bool MayHoldObjects(object? value) => value is StandInObject || (value is Array && value is object?[]);

        private static bool IsCopied(Array array) => array is byte[] or float[];
    }
}
