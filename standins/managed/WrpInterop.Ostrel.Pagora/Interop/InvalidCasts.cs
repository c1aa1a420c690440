using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The runtime's own failure of a cast, which the stand-in's own checks raise too.</summary>
    internal static class InvalidCasts
    {
        public static InvalidCastException Of(object? value, Type wanted) => Of(value?.GetType(), wanted);

        public static InvalidCastException Of(Type? actual, Type wanted) =>
            new($"Unable to cast object of type '{actual?.FullName ?? "null"}' to type '{wanted.FullName}'.");
    }
}
