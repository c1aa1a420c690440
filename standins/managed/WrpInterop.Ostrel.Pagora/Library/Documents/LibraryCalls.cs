using System;
using System.Reflection;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Reaches members of other library objects the way their entry points
    /// do: a hand-written getter or method when the object's type has one,
    /// otherwise the default (the property store and the property's rule,
    /// or nothing for a method).
    /// The library's interfaces declare no members in .NET, so this is how
    /// one stand-in object calls another, a callback or an option object.
    /// </summary>
    internal static class LibraryCalls
    {
        /// <summary>
        /// Property `property` of `target`, as its getter would read it, but
        /// without making a child; null when the target is null or holds
        /// nothing.
        /// </summary>
        public static object? Get(object? target, string property)
        {
            if (target == null)
                return null;
            if (target is not StandInObject && ObjectRules.Property(target.GetType(), property).Getter == null)
                return null;
            return Properties.Read(target, property, concrete: null);
        }

        /// <summary>Overload `overload` of method `method` of `target`; null when it has no behaviour.</summary>
        public static object? Call(object target, string method, int overload, params object?[] arguments)
        {
            MethodInfo? found = HandWritten.Method(target.GetType(), target.GetType(), method, overload, arguments.Length);
            return found == null ? null : HandWritten.Invoke(found, target, arguments);
        }

        /// <summary>
        /// The child object kept under `property`, or null when none has been
        /// made. A child that every new object of the owner's type is made
        /// with always counts as made: absent (a document leaves it out while
        /// it is as new, RebuiltChildren), it is made here as a first read
        /// makes it.
        /// </summary>
        public static T? Kept<T>(StandInObject owner, string property) where T : StandInObject
        {
            if (owner.PropertyStore.TryGetValue(property, out object? value))
                return value as T;
            return RebuiltChildren.ChildrenOfNew(owner.GetType()).TryGetValue(property, out Type? type)
                ? Child(owner, property, type) as T
                : null;
        }

        /// <summary>
        /// The child object kept under `property`, made as a read of a
        /// read-only property of the API makes it when there is none yet.
        /// </summary>
        public static T Child<T>(StandInObject owner, string property) where T : StandInObject =>
            (T)Child(owner, property, typeof(T));

        /// <inheritdoc cref="Child{T}(StandInObject, string)"/>
        public static StandInObject Child(StandInObject owner, string property, Type type)
        {
            if (owner.PropertyStore.TryGetValue(property, out object? value) && type.IsInstanceOfType(value))
                return (StandInObject)value!;
            return Properties.MakeChild(owner, PropertyKey.For(property), type);
        }
    }
}
