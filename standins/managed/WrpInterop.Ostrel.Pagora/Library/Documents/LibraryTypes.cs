using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The types a document may name: only the stand-in classes and
    /// enumerations of the library itself, so that reading a document never
    /// makes an object of any other type.
    /// </summary>
    internal static class LibraryTypes
    {
        public static Type? ObjectType(string? name)
        {
            Type? type = Find(name);
            return type != null && type.IsClass && !type.IsAbstract && typeof(StandInObject).IsAssignableFrom(type) ? type : null;
        }

        public static Type? EnumType(string? name)
        {
            Type? type = Find(name);
            return type != null && type.IsEnum ? type : null;
        }

        public static bool IsLibraryType(Type type) =>
            type.Assembly == typeof(StandInObject).Assembly && type.Namespace is string space &&
            (IsUnder(space, "Ostrel.Pagora") || IsUnder(space, "Ostrel.StandIn.Unregistered"));

        private static Type? Find(string? name)
        {
            if (string.IsNullOrEmpty(name))
                return null;
            Type? type = typeof(StandInObject).Assembly.GetType(name, throwOnError: false);
            return type != null && IsLibraryType(type) ? type : null;
        }

        private static bool IsUnder(string space, string root) =>
            space == root || space.StartsWith(root + ".", StringComparison.Ordinal);
    }
}
