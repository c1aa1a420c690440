using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Makes stand-in objects: through a parameterless constructor of any
    /// accessibility when the type has one (a hand-written part may declare
    /// it), otherwise without running a constructor. The way to make each
    /// type is found once and compiled. Also keeps the values of static
    /// fields, one per type and field, made on first read, and finds a
    /// field by the name the API gives it (the table the generator writes,
    /// ApiProperties.StaticFields).
    /// </summary>
    internal static class StandInFactory
    {
        private static readonly ConcurrentDictionary<(Type, string), object?> s_statics = new();
        private static readonly ConcurrentDictionary<Type, Func<object>> s_makers = new();

        public static object Create(Type type) => s_makers.GetOrAdd(type, static t => Maker(t))();

        /// <summary>
        /// The value of static field `field` (its managed name) of `owner`:
        /// on the first read a new object of `concrete` (or null), told the
        /// field's name (StandInObject.OnStaticField), then kept, a value of
        /// the whole process that no deck adopts (Owners.OfTheProcess).
        /// </summary>
        public static object? Static(Type owner, string field, Type? concrete) =>
            s_statics.GetOrAdd((owner, field), static (key, made) => made == null ? null : OfTheProcess(Create(made), key), concrete);

        /// <summary>
        /// The value of the static field of `owner` that the API names `name`
        /// ("ppt_x"), as Static gives it; null when `owner` has no field of
        /// that name.
        /// </summary>
        public static object? StaticNamed(Type owner, string name, Type concrete) =>
            s_fields.Value.ByName.TryGetValue((owner.FullName!, name), out string? field) ? Static(owner, field, concrete) : null;

        private static object OfTheProcess(object made, (Type Owner, string Field) key)
        {
            if (made is not StandInObject value)
                return made;
            Owners.OfTheProcess(value);
            if (s_fields.Value.Names.TryGetValue((key.Owner.FullName!, key.Field), out string? name))
                value.OnStaticField(name);
            return value;
        }

        /// <summary>The static fields the API names, by served type's full name and managed name, and back by the API's name.</summary>
        private static readonly Lazy<(Dictionary<(string, string), string> Names, Dictionary<(string, string), string> ByName)> s_fields =
            new(static () =>
            {
                var names = new Dictionary<(string, string), string>();
                var byName = new Dictionary<(string, string), string>();
                foreach (string row in ApiProperties.StaticFields())
                {
                    string[] fields = row.Split(' ');
                    names[(fields[0], fields[1])] = fields[2];
                    byName[(fields[0], fields[2])] = fields[1];
                }
                return (names, byName);
            });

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
