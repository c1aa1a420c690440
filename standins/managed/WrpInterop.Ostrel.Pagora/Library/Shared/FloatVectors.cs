namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Vectors of 32-bit floats (rotations, backdrop vectors, path segment
    /// data) kept in a property store. Like byte arrays, they are copied both
    /// ways: an array a caller gave or got (a managed array behind a Python
    /// wrapper, one assigned to another property) never shares its items with
    /// what an object holds. The array argument is read completely before the
    /// hand-written member runs, so a failed read leaves the old value.
    /// </summary>
    internal static class FloatVectors
    {
        public static float[]? Copy(float[]? vector) => (float[]?)vector?.Clone();
    }
}
