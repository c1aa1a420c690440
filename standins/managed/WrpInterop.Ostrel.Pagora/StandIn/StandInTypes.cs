using System;
using System.Collections.Concurrent;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The class of the objects the stand-in makes for an API type, by the
    /// rule the generated getters follow (tools/apigen/emit_csharp.py,
    /// concrete_class): a class is its own; for an interface I&lt;Name&gt;,
    /// the class &lt;Name&gt; of its namespace when that class implements it,
    /// otherwise its unregistered implementation
    /// Ostrel.StandIn.Unregistered[.&lt;sub-namespace&gt;].I&lt;Name&gt;Impl.
    /// </summary>
    internal static class StandInTypes
    {
        private const string LibraryNamespace = "Ostrel.Pagora";
        private const string UnregisteredNamespace = "Ostrel.StandIn.Unregistered";

        private static readonly ConcurrentDictionary<Type, Type> s_concrete = new();
        private static readonly ConcurrentDictionary<Type, Type?> s_kinds = new();

        public static Type ConcreteOf(Type type) => s_concrete.GetOrAdd(type, static t => Resolve(t));

        /// <summary>
        /// The type of the API that an object of the class `type` is of, or
        /// null when it is of none (an array, a list, a stream, a fixture): a
        /// class of the library's namespaces is its own; any other class (the
        /// unregistered implementation I&lt;Name&gt;Impl of an interface, a
        /// helper that stands for one) is of the one interface of the API it
        /// implements that none of its other interfaces of the API extends.
        /// The bridge's type registry holds a Python type for each type of the
        /// API, and finds it by this type's full name (KindFullName).
        /// </summary>
        public static Type? ApiKindOf(Type type) => s_kinds.GetOrAdd(type, static t => KindOf(t));

        /// <summary>
        /// The name the bridge's type registry finds the Python type of an
        /// object of the class `type` by when a value of any type hands it out
        /// (ExchangeHost.GetTypeName): the full name of its type of the API
        /// (ApiKindOf), else the class's own.
        /// </summary>
        public static string KindFullName(Type type) => (ApiKindOf(type) ?? type).FullName ?? type.Name;

        /// <summary>
        /// The name of the kind whose objects are of the class `type`: the
        /// class's own name, or &lt;Name&gt; for the unregistered implementation
        /// I&lt;Name&gt;Impl of the interface I&lt;Name&gt;.
        /// </summary>
        public static string KindName(Type type) =>
            type.Namespace?.StartsWith(UnregisteredNamespace, StringComparison.Ordinal) == true &&
            type.Name.StartsWith('I') && type.Name.EndsWith("Impl", StringComparison.Ordinal)
                ? type.Name[1..^"Impl".Length]
                : type.Name;

        private static Type? KindOf(Type type)
        {
            if (IsOfTheApi(type))
                return (type.IsClass && !type.IsAbstract) || (type.IsValueType && !type.IsEnum) ? type : null;
            Type[] implemented = Array.FindAll(type.GetInterfaces(), IsOfTheApi);
            Type[] outermost = Array.FindAll(implemented, kind => !Array.Exists(implemented, other => other != kind && kind.IsAssignableFrom(other)));
            return outermost.Length == 1 ? outermost[0] : null;
        }

        private static bool IsOfTheApi(Type type) =>
            type.Assembly == typeof(StandInTypes).Assembly && !type.IsNested && !type.HasElementType && type.Namespace is string space &&
            space.StartsWith(LibraryNamespace, StringComparison.Ordinal) &&
            (space.Length == LibraryNamespace.Length || space[LibraryNamespace.Length] == '.');

        private static Type Resolve(Type type)
        {
            if (type.IsClass && !type.IsAbstract)
                return type;
            if (type.IsInterface && type.Namespace is string space && space.StartsWith(LibraryNamespace, StringComparison.Ordinal))
            {
                string name = type.Name;
                if (name.Length >= 2 && name[0] == 'I' && char.IsUpper(name[1]))
                {
                    Type? named = type.Assembly.GetType($"{space}.{name[1..]}");
                    if (named != null && named.IsClass && !named.IsAbstract && type.IsAssignableFrom(named))
                        return named;
                }
                Type? implementation = type.Assembly.GetType($"{UnregisteredNamespace}{space[LibraryNamespace.Length..]}.{name}Impl");
                if (implementation != null)
                    return implementation;
            }
            throw new InvalidOperationException($"The stand-in makes no objects of {type.FullName}.");
        }
    }
}
