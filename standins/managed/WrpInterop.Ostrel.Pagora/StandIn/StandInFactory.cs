using System;
using System.Collections.Concurrent;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Makes stand-in objects: through a parameterless constructor of any
    /// accessibility when the type has one (a hand-written part may declare
    /// it), otherwise without running a constructor. The way to make each
    /// type is found once and compiled. Also keeps the values of static
    /// fields, one per type and field, made on first read.
    /// </summary>
    internal static class StandInFactory
    {
        private static readonly ConcurrentDictionary<(Type, string), object?> s_statics = new();
        private static readonly ConcurrentDictionary<Type, Func<object>> s_makers = new();

        public static object Create(Type type) => s_makers.GetOrAdd(type, static t => Maker(t))();

        /// <summary>
        /// The value of a static field: on the first read a new object of
        /// `concrete` (or null), then kept, a value of the whole process that
        /// no deck adopts (Owners.OfTheProcess).
        /// </summary>
        public static object? Static(Type owner, string field, Type? concrete) =>
            s_statics.GetOrAdd((owner, field), static (_, made) => made == null ? null : OfTheProcess(Create(made)), concrete);

        private static object OfTheProcess(object made) => made is StandInObject value ? Owners.OfTheProcess(value) : made;

        private static Func<object> Maker(Type type)
        {
            if (type.IsAbstract || type.IsInterface)
                return () => throw new InvalidOperationException($"{type.FullName} cannot be instantiated");
            ConstructorInfo? constructor = type.GetConstructor(
                BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, Type.EmptyTypes);
            if (constructor == null)
                return () => RuntimeHelpers.GetUninitializedObject(type);
            return () => constructor.Invoke(BindingFlags.DoNotWrapExceptions, binder: null, Array.Empty<object>(), culture: null);
        }
    }
}
