using System;
using System.Collections.Concurrent;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The types a document may name: only the stand-in classes and
    /// enumerations of the library itself, so that reading a document never
    /// makes an object of any other type. A document names a type of the
    /// library's own namespace by its name within it ("Charts.Chart"), any
    /// other by its full name; a full name is read too.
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

        /// <summary>The name a document gives `type`.</summary>
        public static string NameOf(Type type) =>
            s_names.GetOrAdd(type, static t => t.FullName!.StartsWith(OwnSpace, StringComparison.Ordinal)
                                                   ? t.FullName[OwnSpace.Length..]
                                                   : t.FullName);

        private static readonly ConcurrentDictionary<Type, string> s_names = new();

        private const string OwnSpace = "Ostrel.Pagora.";

        private static Type? Find(string? name)
        {
            if (string.IsNullOrEmpty(name))
                return null;
            Type? type = typeof(StandInObject).Assembly.GetType(OwnSpace + name, throwOnError: false) ??
                         typeof(StandInObject).Assembly.GetType(name, throwOnError: false);
            return type != null && IsLibraryType(type) ? type : null;
        }

        private static bool IsUnder(string space, string root) =>
            space.StartsWith(root, StringComparison.Ordinal) && (space.Length == root.Length || space[root.Length] == '.');
    }
}
