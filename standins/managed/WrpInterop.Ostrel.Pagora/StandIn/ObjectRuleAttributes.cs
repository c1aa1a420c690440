using System;
using System.Globalization;

namespace Ostrel.WrpGen.Interop.StandIn
{
    // The marks a hand-written part of a library type puts on it to tell the
    // stand-in how a property of its objects behaves where the default would
    // make a new object (ObjectRules). A mark on an interface holds for every
    // object of that interface, whichever wrapper type the read arrives on.
    // A value stored in the property store always wins over the mark.

    /// <summary>The mark of one property, named by its first argument.</summary>
    internal abstract class PropertyMarkAttribute : Attribute
    {
        private PropertyKey? _key;

        protected PropertyMarkAttribute(string property)
        {
            Property = property;
        }

        public string Property { get; }

        /// <summary>The property's key in a store, so that a mark kept (ObjectRules) reaches it without hashing its name.</summary>
        public PropertyKey Key => _key ??= PropertyKey.Of(Property);
    }

    /// <summary>
    /// A read-only property that answers the object it belongs to: the first
    /// object of type `Target` up the owner chain (from the receiver itself
    /// when IncludesReceiver, as a slide is its own `slide`), null when there
    /// is none. Example: [BackReference("ParentGroup", typeof(IGroupShape))].
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = true, Inherited = false)]
    internal sealed class BackReferenceAttribute : PropertyMarkAttribute
    {
        public BackReferenceAttribute(string property, Type target)
            : base(property)
        {
            Target = target;
        }

        public Type Target { get; }

        public bool IncludesReceiver { get; init; }
    }

    /// <summary>
    /// A property whose object the library has only sometimes (a notes slide,
    /// the placeholder of a shape, the field of a portion): it reads null
    /// until a hand-written member stores one.
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = true, Inherited = false)]
    internal sealed class OptionalObjectAttribute : PropertyMarkAttribute
    {
        public OptionalObjectAttribute(string property)
            : base(property)
        {
        }
    }

    /// <summary>
    /// A read-only identifier, given on its first read and then kept (and
    /// saved with the document): a new Guid for a Guid property, otherwise
    /// the next number of its space under the object's topmost owner (the
    /// presentation), from First on, above every number from First to Last
    /// the presentation holds already. The space is the property's name unless
    /// Space names another. Copies (Make.Clone) leave identifiers out.
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = true, Inherited = false)]
    internal sealed class IdentifierAttribute : PropertyMarkAttribute
    {
        public IdentifierAttribute(string property, Type valueType)
            : base(property)
        {
            ValueType = valueType;
        }

        /// <summary>Guid, or the integer type of the property (uint, int, long, ...).</summary>
        public Type ValueType { get; }

        public long First { get; init; } = 1;

        /// <summary>The last number of the space: the numbers from First to Last are its own.</summary>
        public long Last { get; init; } = long.MaxValue;

        public string? Space { get; init; }

        /// <summary>The space the numbers are counted in: Space, or the property's name.</summary>
        public string SpaceName => Space ?? Property;

        private int _spaceNumber = -1;

        /// <summary>The space's number, by which a document finds its counter (IdentifierCounters).</summary>
        public int SpaceNumber => _spaceNumber >= 0 ? _spaceNumber : _spaceNumber = IdentifierCounters.SpaceNumber(SpaceName);

        /// <summary>The greatest number of the space: Last, or the largest the value type holds when that is smaller.</summary>
        public long Greatest => Math.Min(Last, TypeMax);

        /// <summary>The largest number the value type holds (as a long).</summary>
        public long TypeMax =>
            ValueType == typeof(uint) ? uint.MaxValue
            : ValueType == typeof(int) ? int.MaxValue
            : ValueType == typeof(ushort) ? ushort.MaxValue
            : ValueType == typeof(short) ? short.MaxValue
            : ValueType == typeof(byte) ? byte.MaxValue
            : ValueType == typeof(sbyte) ? sbyte.MaxValue
            : long.MaxValue;

        /// <summary>Whether `number` is one of the space's: from First to Greatest.</summary>
        public bool Holds(long number) => number >= First && number <= Greatest;

        /// <summary>`number` as a value of the property's type.</summary>
        public object Boxed(long number) =>
            ValueType == typeof(uint) ? (uint)number : Convert.ChangeType(number, ValueType, CultureInfo.InvariantCulture);
    }

    /// <summary>
    /// The effective-data type of GetEffective() on objects of the marked
    /// type, where its name is not the object's interface name followed by
    /// "EffectiveData" (IFillFormat: IFillFormatEffectiveData).
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false, Inherited = false)]
    internal sealed class EffectiveDataAttribute : Attribute
    {
        public EffectiveDataAttribute(Type type)
        {
            Type = type;
        }

        public Type Type { get; }
    }

    /// <summary>
    /// A reference the object lives for (References): when the object it
    /// names leaves the document, the holder leaves its owner too, instead
    /// of keeping the reference cleared (a link to a removed slide, an effect
    /// on a removed shape). Example: [RemovedWithTarget("TargetSlide")].
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = true, Inherited = false)]
    internal sealed class RemovedWithTargetAttribute : PropertyMarkAttribute
    {
        public RemovedWithTargetAttribute(string property)
            : base(property)
        {
        }
    }

    /// <summary>
    /// A collection that holds the objects a caller hands it as they are (a
    /// math block's elements, an effect's behaviours): it may hold one object
    /// twice, and one that another list owns, and keeps each until it lets
    /// it go itself, whoever owns it; a copy of it holds copies of them (one
    /// for each object it holds, however often), and a document read back
    /// holds them so (ObjectRules.Holds, StandIn/README.md: Lists).
    /// Every other list holds each of its items once, and none that another
    /// list of its kind owns.
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false, Inherited = false)]
    internal sealed class SharedItemsAttribute : Attribute
    {
    }

    /// <summary>
    /// The kind of item an object's item list holds where the object is no
    /// collection of the API, whose item functions would tell (a geometry
    /// path's segments, a worksheet's cells): a document read back is held
    /// to it as to a collection's element (HeldTypes).
    /// Example: [ItemsOf(typeof(IPathSegment))].
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false, Inherited = false)]
    internal sealed class ItemsOfAttribute : Attribute
    {
        public ItemsOfAttribute(Type type)
        {
            Type = type;
        }

        public Type Type { get; }
    }

    /// <summary>
    /// How a list's own add names the item it is handed: the name it gives
    /// it, where that is not "item", and the text it refuses None with,
    /// where that is not .NET's own ("Value cannot be null."). Every way into
    /// the list takes and refuses as its own add does, naming the item so
    /// (ItemCollection.Admitted); what the list takes of an item that belongs
    /// elsewhere is decided by what the list is (ObjectRules.OwnsWhatItIsHanded),
    /// not by a mark. Example: [ItemArgument("value")],
    /// [ItemArgument("item", None = "...")].
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false, Inherited = false)]
    internal sealed class ItemArgumentAttribute : Attribute
    {
        public ItemArgumentAttribute(string parameter)
        {
            Parameter = parameter;
        }

        /// <summary>The parameter's name as the library gives it ("mathBlock").</summary>
        public string Parameter { get; }

        /// <summary>The text None is refused with; null for .NET's own.</summary>
        public string? None { get; init; }
    }

    /// <summary>
    /// How a holder takes an object of this kind that another object owns,
    /// where the kind's place in the API does not tell (HandOver.OfKind): a
    /// presentation (the document itself) and the cells a chart value names
    /// are parts of the document, and an object that acts for whoever holds
    /// it (a callback, a controller, a formatter, an interruption token) is
    /// held as it is. Example:
    /// [HandedAs(Handing.Acting)].
    /// </summary>
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false, Inherited = false)]
    internal sealed class HandedAsAttribute : Attribute
    {
        public HandedAsAttribute(Handing handing)
        {
            Handing = handing;
        }

        public Handing Handing { get; }
    }
}
