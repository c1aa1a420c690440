using System;
using System.Collections.Concurrent;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Makes stand-in objects: through a parameterless constructor of any
    /// accessibility when the type has one (a hand-written part may declare
    /// it), otherwise without running a constructor. Also keeps the values of
    /// static fields, one per type and field, made on first read.
    /// </summary>
    internal static class StandInFactory
    {
        private static readonly ConcurrentDictionary<(Type, string), object?> s_statics = new();

        public static object Create(Type type)
        {
            if (type.IsAbstract || type.IsInterface)
                throw new InvalidOperationException($"{type.FullName} cannot be instantiated");
            ConstructorInfo? constructor = type.GetConstructor(
                BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, Type.EmptyTypes);
            if (constructor != null)
                return constructor.Invoke(BindingFlags.DoNotWrapExceptions, binder: null, Array.Empty<object>(), culture: null);
            return RuntimeHelpers.GetUninitializedObject(type);
        }

        /// <summary>The value of a static field: made by `make` on the first read, then kept.</summary>
        public static object? Static(Type owner, string field, Func<object?> make) =>
            s_statics.GetOrAdd((owner, field), _ => make());
    }
}
