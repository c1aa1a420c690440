using System;
using System.Collections.Concurrent;
using System.Reflection;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Finds the hand-written behaviour of a stand-in type. The generated
    /// library types are partial; a hand-written part of one (Library/*.cs)
    /// replaces the default behaviour of an entry point by declaring a method
    /// named "&lt;Member&gt;_&lt;Suffix&gt;":
    ///
    ///   constructor overload NNN   void Ctor_NNN(parameters)   instance, run on the new object
    ///   method overload NNN        R &lt;Method&gt;_NNN(parameters)  instance, or static for static methods
    ///   property read              T &lt;Property&gt;_Get()          instance
    ///   property write             void &lt;Property&gt;_Set(T value) instance
    ///   static field read          static T &lt;Field&gt;_Get()
    ///
    /// where NNN is the three-digit overload number of the entry point
    /// ("call_001_Save" is Save_001) and the parameters are the overload's, in
    /// order, as managed values (string, int, enumeration, the API's interfaces
    /// and classes, Stream, ...); a by-reference parameter is a ref parameter
    /// of its element type, whose value when the method returns goes back to
    /// the caller (left alone, the in-value goes back). Instance methods are
    /// looked up on the receiver's runtime type and its bases (so a class's
    /// method also serves the entry points of the interfaces it implements),
    /// then on the interfaces it implements: a behaviour that every
    /// implementer shares is written once, as a private method of the
    /// interface (two interfaces declaring the same one is an error);
    /// Ctor_NNN on the constructed type only; static ones on the type whose
    /// entry point runs.
    /// Any accessibility works. A method is found by name and parameter count,
    /// once, and cached.
    ///
    /// A class and its interface may number the same overloads differently.
    /// An entry point of an interface first looks for the method named with
    /// the interface's name in front, "&lt;Interface&gt;_&lt;Method&gt;_NNN"
    /// (IImageCollection_AddImage_001), then for "&lt;Method&gt;_NNN"; the
    /// class's own entry points use only the latter.
    /// </summary>
    internal static class HandWritten
    {
        private static readonly ConcurrentDictionary<(Type, string, int, MethodKind), MethodInfo?> s_cache = new();
        private static readonly ConcurrentDictionary<(Type, Type, string, int, int), MethodInfo?> s_methods = new();

        public enum MethodKind
        {
            /// <summary>An instance method of the type or of one of its bases.</summary>
            Inherited,

            /// <summary>An instance method the type itself declares (constructors).</summary>
            Declared,

            /// <summary>A static method the type itself declares.</summary>
            Static,
        }

        /// <summary>The hand-written method, or null when the type has none.</summary>
        public static MethodInfo? Find(Type type, string name, int parameterCount, MethodKind kind) =>
            s_cache.GetOrAdd((type, name, parameterCount, kind), static key => Search(key.Item1, key.Item2, key.Item3, key.Item4));

        /// <summary>
        /// The hand-written overload `overload` of instance method `method`
        /// with `count` parameters, for a receiver of type `receiver` reached
        /// through an entry point of `entryType` (the interface-numbered name
        /// first when that is an interface).
        /// </summary>
        public static MethodInfo? Method(Type receiver, Type entryType, string method, int overload, int count) =>
            s_methods.GetOrAdd((receiver, entryType, method, overload, count), static key =>
            {
                (Type type, Type entry, string name, int number, int parameters) = key;
                string numbered = $"{name}_{number:D3}";
                return (entry.IsInterface ? Find(type, $"{entry.Name}_{numbered}", parameters, MethodKind.Inherited) : null)
                       ?? Find(type, numbered, parameters, MethodKind.Inherited);
            });

        /// <summary>The hand-written static overload `overload` of `method` that `type` declares.</summary>
        public static MethodInfo? StaticMethod(Type type, string method, int overload, int count) =>
            Find(type, $"{method}_{overload:D3}", count, MethodKind.Static);

        /// <summary>The hand-written Ctor_NNN that `type` declares.</summary>
        public static MethodInfo? Constructor(Type type, int overload, int count) =>
            Find(type, $"Ctor_{overload:D3}", count, MethodKind.Declared);

        /// <summary>Calls a hand-written method; its exceptions come through unwrapped.</summary>
        public static object? Invoke(MethodInfo method, object? target, object?[] arguments) =>
            method.Invoke(target, BindingFlags.DoNotWrapExceptions, binder: null, arguments, culture: null);

        private static MethodInfo? Search(Type type, string name, int parameterCount, MethodKind kind)
        {
            BindingFlags flags = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly |
                                 (kind == MethodKind.Static ? BindingFlags.Static : BindingFlags.Instance);
            for (Type? current = type; current != null; current = kind == MethodKind.Inherited ? current.BaseType : null)
            {
                if (Declared(current, name, parameterCount, flags) is MethodInfo found)
                    return found;
            }
            if (kind != MethodKind.Inherited)
                return null;
            MethodInfo? shared = null;
            foreach (Type contract in type.GetInterfaces())
            {
                if (Declared(contract, name, parameterCount, flags) is not MethodInfo method)
                    continue;
                if (shared != null)
                    throw new AmbiguousMatchException($"{type.FullName} has {name} with {parameterCount} parameters from {shared.DeclaringType!.FullName} and {contract.FullName}");
                shared = method;
            }
            return shared;
        }

        private static MethodInfo? Declared(Type type, string name, int parameterCount, BindingFlags flags)
        {
            MethodInfo? found = null;
            foreach (MethodInfo method in type.GetMethods(flags))
            {
                if (method.Name != name || method.GetParameters().Length != parameterCount)
                    continue;
                if (found != null)
                    throw new AmbiguousMatchException($"{type.FullName} declares {name} with {parameterCount} parameters more than once");
                found = method;
            }
            return found;
        }
    }
}
