using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// One generated entry point of a managed wrapper class, made once with
    /// the class (a static field beside the entry's method) and doing the
    /// entry's work on every call: it writes the journal line, honours the
    /// test switch OSTREL_TEST_STANDIN_THROW, resolves the receiver, and runs
    /// the default behaviour of its kind or the hand-written method that
    /// replaces it (HandWritten). What a call needs is resolved on its first
    /// use and kept: the hand-written method as a compiled call
    /// (CompiledCalls) and the property's rule (ObjectRules), per runtime
    /// type of the receiver; the property's store key; whether the switch
    /// names the entry. With the journal and the switch off a call builds no
    /// string and allocates nothing beyond what its values need.
    ///
    /// The arguments come as one value tuple in the parameters' order; by
    /// reference (ref TArgs) where a by-reference parameter's out-value is
    /// read back from the tuple. The proxies made for the arguments (Python
    /// streams and collections handed over) are released when the work is
    /// done, except a value the default setter stores, which the store
    /// releases when the value is replaced or the object disposed.
    ///
    /// Every member entry runs its work in UndoLog.Run, which, when the call
    /// ends by an exception, undoes every write the call made before the
    /// exception goes on: a refused call changes nothing, however far the
    /// member got before it was refused.
    ///
    /// Property store: a setter stores the value it got, at its managed type
    /// (an int, an enumeration value, a string, the object behind a handle;
    /// a byte or float array as a copy, an object without an owner adopted);
    /// a getter returns the stored value (such an array as a fresh copy). When nothing
    /// is stored, the property's rule answers (Properties, ObjectRules).
    /// Static fields keep one value per type and field the same way.
    /// </summary>
    internal sealed partial class StandInEntry
    {
        private readonly StandInWrapper _wrapper;
        private readonly string _name;
        private readonly string[] _parameters;
        private readonly EntryKind _kind;
        private readonly string _member;
        private readonly string _python;
        private readonly PropertyKey _property;
        private readonly int _overload;
        private readonly Type? _type; // the class a read makes, or the interface a view shows
        private readonly bool _throws;
        private readonly bool _throwsAfter;
        private readonly bool _snapshotsEffective; // GetEffective() or CreateThemeEffective()

        private Type? _checked; // the last receiver type found to be of the wrapper's type
        private Binding? _last;
        private ConcurrentDictionary<Type, Binding>? _bindings;

        internal StandInEntry(StandInWrapper wrapper, string name, EntryKind kind, string member, string python, int overload,
                              Type? type, string[] parameters)
        {
            _wrapper = wrapper;
            _name = name;
            _kind = kind;
            _member = member;
            _python = python;
            _overload = overload;
            _type = type;
            _parameters = parameters;
            if (kind is EntryKind.Getter or EntryKind.Setter)
                _property = PropertyKey.Of(member);
            _throws = StandInThrowSwitch.IsOn(wrapper.WrapperClass, wrapper.TypeName, name);
            _throwsAfter = StandInThrowSwitch.IsOnAfter(wrapper.WrapperClass, wrapper.TypeName, name);
            _snapshotsEffective = kind == EntryKind.Method && parameters.Length == 0 &&
                                  member is "GetEffective" or "CreateThemeEffective";
        }

        internal enum EntryKind
        {
            Constructor,
            Method,
            StaticMethod,
            Getter,
            Setter,
            Field,
            View,
            Operation,
        }

        /// <summary>The entry's name ("call_001_Save").</summary>
        public string Name => _name;

        /// <summary>Starts an entry without a receiver: journal line and test switch.</summary>
        private void Enter<TArgs>(in TArgs arguments) where TArgs : struct
        {
            if (Journal.Enabled)
                Record(IntPtr.Zero, hasReceiver: false, arguments);
            if (_throws)
                ThrowAsAsked();
        }

        /// <summary>
        /// Starts an instance entry on the object behind `self`: journal line,
        /// the receiver checked to be of the wrapper's type (given with its
        /// runtime type) and to still answer (Handles.Receiver: the refusal of
        /// a disposed document and its objects), test switch.
        /// </summary>
        private object EnterOn<TArgs>(IntPtr self, in TArgs arguments, out Type type) where TArgs : struct
        {
            if (Journal.Enabled)
                Record(self, hasReceiver: true, arguments);
            return Entered(Handles.Receiver(self), out type);
        }

        /// <summary>The same for a reading call, which resolves its receiver in itself (UndoLog.Reading.Receiver).</summary>
        private object EnterOn<TArgs>(in UndoLog.Reading read, IntPtr self, in TArgs arguments, out Type type) where TArgs : struct
        {
            if (Journal.Enabled)
                Record(self, hasReceiver: true, arguments);
            return Entered(read.Receiver(self), out type);
        }

        private object Entered(object receiver, out Type type)
        {
            type = receiver.GetType();
            if (!ReferenceEquals(type, _checked))
                Check(receiver, type);
            if (_throws)
                ThrowAsAsked();
            return receiver;
        }

        /// <summary>Checks that a receiver of a type not seen yet is of the wrapper's type.</summary>
        [MethodImpl(MethodImplOptions.NoInlining)]
        private void Check(object receiver, Type type)
        {
            if (!_wrapper.StandIn.IsInstanceOfType(receiver))
                throw InvalidCasts.Of(type, _wrapper.StandIn);
            _checked = type;
        }

        /// <summary>Ends an entry that did its work: test switch (the call then fails having written what it wrote).</summary>
        private T Finish<T>(T result)
        {
            if (_throwsAfter)
                ThrowAsAsked();
            return result;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private void ThrowAsAsked() => throw new StandInTestException(_wrapper.TypeName, _name);

        private void Record<TArgs>(IntPtr self, bool hasReceiver, in TArgs arguments) where TArgs : struct
        {
            var values = (ITuple)arguments;
            var line = new JournalArg[values.Length + (hasReceiver ? 1 : 0)];
            int next = 0;
            if (hasReceiver)
                line[next++] = JournalArg.Handle("self", self);
            for (int k = 0; k < values.Length; k++)
                line[next++] = JournalArg.Text(_parameters[k], JournalValues.Format(_name, _parameters[k], values[k]));
            Journal.Write(_wrapper.WrapperClass, _name, line);
        }

        /// <summary>What the entry resolved for receivers of one runtime type.</summary>
        private sealed class Binding
        {
            public Binding(Type type, MethodInfo? method, PropertyRule? rule)
            {
                Type = type;
                Method = method;
                Rule = rule;
                Saves = method?.IsDefined(typeof(SavesItsReceiverAttribute), inherit: false) == true;
            }

            public Type Type { get; }

            /// <summary>The hand-written method, if any.</summary>
            public MethodInfo? Method { get; }

            /// <summary>The property's rule (getters and setters).</summary>
            public PropertyRule? Rule { get; }

            /// <summary>Whether the hand-written method saves its receiver (SavesItsReceiverAttribute).</summary>
            public bool Saves { get; }

            private Delegate? _call;

            public HandWrittenCall<TArgs> Call<TArgs>() where TArgs : struct =>
                _call as HandWrittenCall<TArgs> ?? (HandWrittenCall<TArgs>)(_call = CompiledCalls.Of<TArgs>(Method!));
        }

        /// <summary>The binding for receivers of `type` (the stand-in type itself for static entries), resolved once.</summary>
        private Binding Bind(Type type)
        {
            Binding? last = _last;
            return last != null && ReferenceEquals(last.Type, type) ? last : BindAnew(type);
        }

        /// <summary>The binding for another type than the last call's: found among those resolved, or resolved now.</summary>
        [MethodImpl(MethodImplOptions.NoInlining)]
        private Binding BindAnew(Type type)
        {
            ConcurrentDictionary<Type, Binding> bindings = _bindings ?? Interlocked.CompareExchange(ref _bindings, new(), null) ?? _bindings;
            Binding binding = bindings.GetOrAdd(type, Resolve);
            _last = binding;
            return binding;
        }

        /// <summary>Whether the entry is a method's (call_NNN_M), instance or static.</summary>
        internal bool IsMethod => _kind is EntryKind.Method or EntryKind.StaticMethod;

        internal bool IsGetter => _kind == EntryKind.Getter;

        internal bool IsSetter => _kind == EntryKind.Setter;

        internal bool IsField => _kind == EntryKind.Field;

        /// <summary>Whether a hand-written method can replace the entry's default (every member entry but views).</summary>
        internal bool TakesHandWritten => _kind is not (EntryKind.View or EntryKind.Operation);

        /// <summary>The member's managed name ("Save"), empty for constructors.</summary>
        internal string Member => _member;

        /// <summary>
        /// The name Python calls the member by ("save", "add_table",
        /// "custom_dash_pattern"; a constructor its class's, an item set
        /// "__setitem__"): what a busy deck's refusal names its holder by.
        /// </summary>
        internal string PythonName => _python;

        /// <summary>The entry's overload number (NNN of call_NNN_M and ctor_NNN_T).</summary>
        internal int Overload => _overload;

        /// <summary>The names of the entry's parameters, in order.</summary>
        internal IReadOnlyList<string> Parameters => _parameters;

        /// <summary>Whether the entry's default does something of its own (the effective-data snapshots).</summary>
        internal bool HasDefaultBehaviour => _snapshotsEffective;

        /// <summary>The wrapper class the entry belongs to.</summary>
        internal StandInWrapper Wrapper => _wrapper;

        /// <summary>For a getter of a read-only API object (get_P), the class of the child a read makes when nothing is stored; else null.</summary>
        internal Type? ChildMade => _kind == EntryKind.Getter ? _type : null;

        /// <summary>Every entry of every generated wrapper class (their classes made on the first use of this).</summary>
        internal static IReadOnlyList<StandInEntry> All => s_all.Value;

        /// <summary>Whether All has been made in this process (a save, a reopen and the rules they rest on do without it).</summary>
        internal static bool AllMade => s_all.IsValueCreated;

        private static readonly Lazy<IReadOnlyList<StandInEntry>> s_all = new(static () =>
            typeof(StandInEntry).Assembly.GetTypes().SelectMany(EntriesOf).ToArray());

        /// <summary>The static StandInEntry fields of a generated wrapper class (none for other types).</summary>
        private static IEnumerable<StandInEntry> EntriesOf(Type type) =>
            type.IsAbstract && type.IsSealed && type.Name.StartsWith("WrpCs_", StringComparison.Ordinal)
                ? type.GetFields(BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public)
                      .Where(f => f.FieldType == typeof(StandInEntry))
                      .Select(f => (StandInEntry)f.GetValue(null)!)
                : [];

        /// <summary>
        /// The types whose objects the entry can meet: for an instance entry
        /// every class of the wrapper's type (`classesOf` answers them), for a
        /// constructor the wrapper's type when it is a class that can be made,
        /// for a static method or field the wrapper's type itself.
        /// </summary>
        internal IReadOnlyList<Type> Receivers(Func<Type, IReadOnlyList<Type>> classesOf) => _kind switch
        {
            EntryKind.Method or EntryKind.Getter or EntryKind.Setter => classesOf(_wrapper.StandIn),
            EntryKind.Constructor => _wrapper.StandIn.IsClass && !_wrapper.StandIn.IsAbstract ? [_wrapper.StandIn] : [],
            _ => [_wrapper.StandIn],
        };

        /// <summary>
        /// The hand-written method the entry runs on a receiver of `type` (for
        /// entries without a receiver, the wrapper's type), resolved as a call
        /// resolves it; null where the default answers.
        /// </summary>
        internal MethodInfo? HandWrittenFor(Type type)
        {
            Binding binding = Resolve(type);
            return _kind switch
            {
                EntryKind.Getter => binding.Rule!.Getter,
                EntryKind.Setter => binding.Rule!.Setter,
                _ => binding.Method,
            };
        }

        private Binding Resolve(Type type)
        {
            int count = _parameters.Length;
            return _kind switch
            {
                EntryKind.Constructor => new Binding(type, HandWritten.Constructor(type, _overload, count), null),
                EntryKind.Method => new Binding(type, HandWritten.Method(type, _wrapper.StandIn, _member, _overload, count), null),
                EntryKind.StaticMethod => new Binding(type, HandWritten.StaticMethod(type, _member, _overload, count), null),
                EntryKind.Getter or EntryKind.Setter => new Binding(type, null, ObjectRules.Property(type, _member)),
                EntryKind.Field => new Binding(type, HandWritten.Find(type, _member + "_Get", 0, HandWritten.MethodKind.Static), null),
                _ => throw new InvalidOperationException($"{_name} resolves nothing"),
            };
        }
    }
}
