using System;
using System.Collections.Generic;
using System.Reflection;
using static Ostrel.WrpGen.Interop.StandIn.HandWritten;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The work of one generated entry point, after StandInWrapper.Enter: the
    /// decoded arguments, the receiver, and the default behaviour of each kind
    /// of entry, which a hand-written method replaces where one exists (see
    /// HandWritten). The proxies made for the arguments (Python streams and
    /// collections handed over) are released when the work is done, except a
    /// value the default setter stores, which the store releases when the
    /// value is replaced or the object disposed; hand-written code reads what
    /// it needs of such an argument during the call.
    ///
    /// Property store: a setter stores the value it got, at its managed type
    /// (an int, an enumeration value, a string, the object behind a handle;
    /// a byte array as a copy, an object without an owner adopted); a getter
    /// returns the stored value (a byte array as a fresh copy). When nothing
    /// is stored, the property's rule answers (ObjectRules): a back-reference
    /// walks up the owners, an optional object is null, an identifier is
    /// given and kept, Count is the number of items; otherwise a read-only
    /// property of an API class or interface type makes a child object on its
    /// first read, owned by the receiver and kept, and any other property
    /// gives the type's default. Static fields keep one value per type and
    /// field the same way.
    /// </summary>
    internal sealed partial class StandInCall
    {
        private readonly StandInWrapper _wrapper;
        private readonly string _entry;
        private readonly object? _receiver;
        private readonly (string Name, object? Value)[] _arguments;
        private readonly List<IDisposable>? _proxies;
        private object?[]? _passed; // the values a hand-written method ran with, out-values included

        public StandInCall(StandInWrapper wrapper, string entry, object? receiver,
                           (string Name, object? Value)[] arguments, List<IDisposable>? proxies)
        {
            _wrapper = wrapper;
            _entry = entry;
            _receiver = receiver;
            _arguments = arguments;
            _proxies = proxies;
        }

        private object Receiver => _receiver ?? throw new InvalidOperationException($"{_entry} has no receiver");

        private StandInObject Store => Receiver as StandInObject ?? throw new NotSupportedException(
            $"{Receiver.GetType().FullName} is no stand-in object and has no property store");

        private object? Argument(int index) => _arguments[index].Value;

        /// <summary>
        /// The out-value of by-reference parameter `index` after Invoke or
        /// InvokeStatic: what the hand-written method's ref parameter holds
        /// when it returns, or else the in-value, which nothing changed.
        /// </summary>
        public object? Output(int index) => _passed != null ? _passed[index] : Argument(index);

        private object?[] Values()
        {
            var values = new object?[_arguments.Length];
            for (int k = 0; k < values.Length; k++)
                values[k] = _arguments[k].Value;
            return values;
        }

        /// <summary>ctor_NNN_T: a new stand-in object, then its hand-written Ctor_NNN if there is one.</summary>
        public object Construct(int overload)
        {
            try
            {
                object created = StandInFactory.Create(_wrapper.StandIn);
                MethodInfo? initialise = HandWritten.Constructor(created.GetType(), overload, _arguments.Length);
                if (initialise != null)
                    HandWritten.Invoke(initialise, created, Values());
                return created;
            }
            finally
            {
                CallArguments.Release(_proxies);
            }
        }

        /// <summary>
        /// call_NNN_M of an instance method: its hand-written M_NNN (for an
        /// interface's entry, the interface-numbered one first), otherwise the
        /// default: for GetEffective() and CreateThemeEffective() a snapshot of
        /// the receiver's store (Make.Snapshot), for any other method nothing.
        /// A byte array result is handed out as a fresh copy.
        /// </summary>
        public object? Invoke(string method, int overload)
        {
            try
            {
                MethodInfo? found = HandWritten.Method(Receiver.GetType(), _wrapper.StandIn, method, overload, _arguments.Length);
                if (found != null)
                {
                    _passed = Values();
                    return StoredValues.Given(HandWritten.Invoke(found, Receiver, _passed));
                }
                return _arguments.Length == 0 ? EffectiveSnapshot(method) : null;
            }
            finally
            {
                CallArguments.Release(_proxies);
            }
        }

        /// <summary>call_NNN_M of a static method: the stand-in type's static M_NNN, otherwise nothing.</summary>
        public object? InvokeStatic(string method, int overload)
        {
            try
            {
                MethodInfo? found = HandWritten.StaticMethod(_wrapper.StandIn, method, overload, _arguments.Length);
                if (found == null)
                    return null;
                _passed = Values();
                return StoredValues.Given(HandWritten.Invoke(found, null, _passed));
            }
            finally
            {
                CallArguments.Release(_proxies);
            }
        }

        /// <summary>get_P: the hand-written P_Get, otherwise the stored value, otherwise the property's rule (ObjectRules).</summary>
        public object? Get(string property) => Properties.Read(Receiver, property, concrete: null);

        /// <summary>get_P of a read-only property of an API class or interface: as Get, the default being a child made, owned and kept.</summary>
        public object? GetChild(string property, Type concrete) => Properties.Read(Receiver, property, concrete);

        /// <summary>set_P: the hand-written P_Set, otherwise the value is stored (as StandInObject.SetProperty stores it).</summary>
        public void Set(string property)
        {
            object? value = Argument(0);
            object? kept = null;
            try
            {
                MethodInfo? setter = ObjectRules.Property(Receiver.GetType(), property).Setter;
                if (setter != null)
                {
                    HandWritten.Invoke(setter, Receiver, Values());
                    return;
                }
                StandInObject store = Store;
                if (store.PropertyStore.TryGetValue(property, out object? previous) && !ReferenceEquals(previous, value))
                    (previous as IPyObjectProxy as IDisposable)?.Dispose();
                store.SetProperty(property, value);
                kept = value;
            }
            finally
            {
                CallArguments.Release(_proxies, kept);
            }
        }

        /// <summary>getsa_F: the stand-in type's static F_Get, otherwise the kept value (the default).</summary>
        public object? Static(string field) => StaticOrMake(field, concrete: null);

        /// <summary>getsa_F of an API class or interface type: a child object made on the first read and kept.</summary>
        public object? StaticChild(string field, Type concrete) => StaticOrMake(field, concrete);

        /// <summary>get_AsI&lt;X&gt;: the receiver itself, seen as the viewed interface.</summary>
        public object View(Type viewed)
        {
            if (!viewed.IsInstanceOfType(Receiver))
                throw new InvalidCastException(
                    $"Unable to cast object of type '{Receiver.GetType().FullName}' to type '{viewed.FullName}'.");
            return Receiver;
        }

        /// <summary>The default of GetEffective() and CreateThemeEffective(): a snapshot of the receiver's store.</summary>
        private object? EffectiveSnapshot(string method)
        {
            Type? effective = method switch
            {
                "GetEffective" => ObjectRules.EffectiveDataOf(Receiver.GetType()),
                "CreateThemeEffective" => StandInTypes.ConcreteOf(ThemeEffectiveData),
                _ => null,
            };
            return effective == null ? null : Make.Snapshot(Store, effective);
        }

        private static readonly Type ThemeEffectiveData =
            typeof(StandInCall).Assembly.GetType("Ostrel.Pagora.Theme.IThemeEffectiveData") ?? typeof(object);

        private object? StaticOrMake(string field, Type? concrete)
        {
            MethodInfo? getter = HandWritten.Find(_wrapper.StandIn, field + "_Get", 0, MethodKind.Static);
            if (getter != null)
                return HandWritten.Invoke(getter, null, Array.Empty<object?>());
            return StandInFactory.Static(_wrapper.StandIn, field, () => concrete == null ? null : StandInFactory.Create(concrete));
        }
    }
}
