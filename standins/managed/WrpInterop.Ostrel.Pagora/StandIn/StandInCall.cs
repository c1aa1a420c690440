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
    /// (an int, an enumeration value, a string, the object behind a handle);
    /// a getter returns the stored value, or the type's default when nothing
    /// was stored; a read-only property of an API class or interface type
    /// makes a child object on its first read and keeps it. Static fields keep
    /// one value per type and field the same way.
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
                MethodInfo? initialise = HandWritten.Find(created.GetType(), $"Ctor_{overload:D3}", _arguments.Length, MethodKind.Declared);
                if (initialise != null)
                    HandWritten.Invoke(initialise, created, Values());
                return created;
            }
            finally
            {
                CallArguments.Release(_proxies);
            }
        }

        /// <summary>call_NNN_M of an instance method: its hand-written M_NNN, otherwise nothing (the default result).</summary>
        public object? Invoke(string method, int overload) =>
            Run(Receiver.GetType(), $"{method}_{overload:D3}", Receiver, MethodKind.Inherited);

        /// <summary>call_NNN_M of a static method: the stand-in type's static M_NNN, otherwise nothing.</summary>
        public object? InvokeStatic(string method, int overload) =>
            Run(_wrapper.StandIn, $"{method}_{overload:D3}", null, MethodKind.Static);

        /// <summary>get_P: the hand-written P_Get, otherwise the stored value.</summary>
        public object? Get(string property) => GetOrMake(property, concrete: null);

        /// <summary>get_P of a read-only property of an API class or interface: the kept child, made on the first read.</summary>
        public object? GetChild(string property, Type concrete) => GetOrMake(property, concrete);

        /// <summary>set_P: the hand-written P_Set, otherwise the value is stored.</summary>
        public void Set(string property)
        {
            object? value = Argument(0);
            object? kept = null;
            try
            {
                MethodInfo? setter = HandWritten.Find(Receiver.GetType(), property + "_Set", 1, MethodKind.Inherited);
                if (setter != null)
                {
                    HandWritten.Invoke(setter, Receiver, Values());
                    return;
                }
                Dictionary<string, object?> store = Store.PropertyStore;
                if (store.TryGetValue(property, out object? previous) && !ReferenceEquals(previous, value))
                    (previous as IPyObjectProxy as IDisposable)?.Dispose();
                store[property] = kept = value;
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

        private object? Run(Type type, string name, object? target, MethodKind kind)
        {
            try
            {
                MethodInfo? method = HandWritten.Find(type, name, _arguments.Length, kind);
                if (method == null)
                    return null;
                _passed = Values();
                return HandWritten.Invoke(method, target, _passed);
            }
            finally
            {
                CallArguments.Release(_proxies);
            }
        }

        private object? GetOrMake(string property, Type? concrete)
        {
            MethodInfo? getter = HandWritten.Find(Receiver.GetType(), property + "_Get", 0, MethodKind.Inherited);
            if (getter != null)
                return HandWritten.Invoke(getter, Receiver, Array.Empty<object?>());
            Dictionary<string, object?> store = Store.PropertyStore;
            if (store.TryGetValue(property, out object? value))
                return value;
            if (concrete == null)
                return null;
            object child = StandInFactory.Create(concrete);
            store[property] = child;
            return child;
        }

        private object? StaticOrMake(string field, Type? concrete)
        {
            MethodInfo? getter = HandWritten.Find(_wrapper.StandIn, field + "_Get", 0, MethodKind.Static);
            if (getter != null)
                return HandWritten.Invoke(getter, null, Array.Empty<object?>());
            return StandInFactory.Static(_wrapper.StandIn, field, () => concrete == null ? null : StandInFactory.Create(concrete));
        }
    }
}
