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

        public static Type ConcreteOf(Type type) => s_concrete.GetOrAdd(type, static t => Resolve(t));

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
