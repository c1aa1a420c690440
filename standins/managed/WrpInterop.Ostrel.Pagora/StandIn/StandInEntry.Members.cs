using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using Ostrel.StandIn.Library;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The member entries: constructors, methods, properties, static fields
    /// and interface views, each the default of its kind unless a
    /// hand-written method replaces it (HandWritten).
    /// </summary>
    internal sealed partial class StandInEntry
    {
        private StrongBox<object?>? _static; // the kept value of a static field without a hand-written getter

        /// <summary>
        /// Begins the entry's call before its arguments are decoded, for an
        /// entry one of whose arguments may be read item by item from a Python
        /// object (generated where one may): the call checks its receiver
        /// (`self`; IntPtr.Zero: none) and is on it from then on, the read runs
        /// in it, holding nothing (UndoLog.ReadArgument), and the entry's work
        /// then takes it over (UndoLog.Run). A method that saves its receiver
        /// (SavesItsReceiverAttribute) holds it as a save from here, the read
        /// included (UndoLog.SaveItsReceiver), as one with no such argument
        /// does from its work's start. A call that fails before its work
        /// begins ends in StandInWrapper.Fail.
        /// </summary>
        public void Begin(IntPtr self)
        {
            UndoLog.Begin(_python);
            if (self == IntPtr.Zero)
                return;
            object receiver = Handles.Receiver(self);
            Type type = receiver.GetType();
            if (!ReferenceEquals(type, _checked))
                Check(receiver, type);
            if (_kind == EntryKind.Method && Bind(type).Saves)
                UndoLog.SaveItsReceiver((StandInObject)receiver);
        }

        /// <summary>ctor_NNN_T: a new stand-in object, then its hand-written Ctor_NNN if there is one.</summary>
        public object Construct()
        {
            var none = default(ValueTuple);
            return Construct(ref none);
        }

        /// <inheritdoc cref="Construct()"/>
        public object Construct<TArgs>(ref TArgs arguments) where TArgs : struct
        {
            var call = new EntryCall<TArgs>(this, IntPtr.Zero, ref arguments);
            return UndoLog.Run(_python, ref call, static (ref EntryCall<TArgs> call) => call.Entry.ConstructNow(ref call.Arguments));
        }

        private object ConstructNow<TArgs>(ref TArgs arguments) where TArgs : struct
        {
            Enter(arguments);
            List<IDisposable>? proxies = CallArguments.TakeAll();
            try
            {
                object created = StandInFactory.Create(_wrapper.StandIn);
                Binding binding = Bind(created.GetType());
                if (binding.Method is not null)
                    binding.Call<TArgs>()(created, ref arguments);
                return Finish(created);
            }
            finally
            {
                CallArguments.Release(proxies);
            }
        }

        /// <summary>
        /// call_NNN_M of an instance method: its hand-written M_NNN (for an
        /// interface's entry, the interface-numbered one first), otherwise the
        /// default: for GetEffective() and CreateThemeEffective() the receiver's
        /// effective data (EffectiveData), for any other method nothing.
        /// A byte or float array result is handed out as a fresh copy.
        /// </summary>
        public object? Invoke(IntPtr self)
        {
            var none = default(ValueTuple);
            return Invoke(self, ref none);
        }

        /// <inheritdoc cref="Invoke(IntPtr)"/>
        public object? Invoke<TArgs>(IntPtr self, ref TArgs arguments) where TArgs : struct
        {
            var call = new EntryCall<TArgs>(this, self, ref arguments);
            return UndoLog.Run(_python, ref call, static (ref EntryCall<TArgs> call) => call.Entry.InvokeNow(call.Self, ref call.Arguments));
        }

        private object? InvokeNow<TArgs>(IntPtr self, ref TArgs arguments) where TArgs : struct
        {
            object receiver = EnterOn(self, arguments, out Type type);
            List<IDisposable>? proxies = CallArguments.TakeAll();
            try
            {
                Binding binding = Bind(type);
                if (binding.Saves)
                    UndoLog.SaveItsReceiver((StandInObject)receiver); // a save from its start, when Begin has not made it one
                if (binding.Method is not null)
                    return Finish(StoredValues.Given(binding.Call<TArgs>()(receiver, ref arguments)));
                return Finish(_snapshotsEffective ? EffectiveSnapshot(receiver) : null);
            }
            catch (ArgumentException refused) when (HandedOverBy(refused, arguments, out string parameter))
            {
                throw SameDeck.Naming(refused, parameter);
            }
            finally
            {
                CallArguments.Release(proxies);
            }
        }

        /// <summary>call_NNN_M of a static method: the stand-in type's static M_NNN, otherwise nothing.</summary>
        public object? InvokeStatic()
        {
            var none = default(ValueTuple);
            return InvokeStatic(ref none);
        }

        /// <inheritdoc cref="InvokeStatic()"/>
        public object? InvokeStatic<TArgs>(ref TArgs arguments) where TArgs : struct
        {
            var call = new EntryCall<TArgs>(this, IntPtr.Zero, ref arguments);
            return UndoLog.Run(_python, ref call, static (ref EntryCall<TArgs> call) => call.Entry.InvokeStaticNow(ref call.Arguments));
        }

        private object? InvokeStaticNow<TArgs>(ref TArgs arguments) where TArgs : struct
        {
            Enter(arguments);
            List<IDisposable>? proxies = CallArguments.TakeAll();
            try
            {
                Binding binding = Bind(_wrapper.StandIn);
                return Finish(binding.Method is null ? null : StoredValues.Given(binding.Call<TArgs>()(null, ref arguments)));
            }
            finally
            {
                CallArguments.Release(proxies);
            }
        }

        /// <summary>
        /// get_P: the hand-written P_Get, otherwise the stored value, otherwise
        /// the property's rule (Properties); for a read-only property of an API
        /// class or interface the default is a child of the entry's class,
        /// made, owned and kept.
        /// </summary>
        public object? Get(IntPtr self)
        {
            UndoLog.Reading read = UndoLog.BeginRead();
            try
            {
                object receiver = EnterOn(read, self, default(ValueTuple), out Type type);
                object? value = Finish(Properties.Read(receiver, _property, Bind(type).Rule!, _type));
                read.End();
                return value;
            }
            catch
            {
                read.Fail();
                throw;
            }
        }

        /// <summary>
        /// set_P: the hand-written P_Set, otherwise the value is stored (as
        /// StandInObject.SetProperty stores it), in the undo log
        /// (UndoLog.Run). A plain value (a number, an enumeration value, a
        /// text) stored by no hand-written setter, outside any other entry call
        /// on the thread, is a single write that nothing fails after and that
        /// never waits in Python code: it is refused up front when its deck is
        /// busy, as any write is (UndoLog.RefuseIfBusy), and made outside the
        /// log, which would have nothing to undo and no deck to hold for it.
        /// </summary>
        [MethodImpl(MethodImplOptions.NoInlining)] // compiled on its own, by tiers, rather than once into each entry point
        public void Set<T>(IntPtr self, T value)
        {
            var arguments = new ValueTuple<T>(value);
            if ((typeof(T).IsValueType || typeof(T) == typeof(string)) && !_throwsAfter && !Journal.Enabled &&
                !UndoLog.CallUnderWay)
            {
                object receiver = EnterOn(self, arguments, out Type type); // notes no call: none is under way
                if (Bind(type).Rule!.Setter is null)
                {
                    StandInObject store = Properties.StoreOf(receiver);
                    UndoLog.RefuseIfBusy(store);
                    store.SetProperty(_property, value);
                    return;
                }
            }
            var call = new EntryCall<ValueTuple<T>>(this, self, ref arguments);
            UndoLog.Run(_python, ref call, static (ref EntryCall<ValueTuple<T>> call) => call.Entry.SetNow(call.Self, ref call.Arguments));
        }

        private void SetNow<T>(IntPtr self, ref ValueTuple<T> arguments)
        {
            object receiver = EnterOn(self, arguments, out Type type);
            List<IDisposable>? proxies = CallArguments.TakeAll();
            object? kept = null;
            try
            {
                PropertyRule rule = Bind(type).Rule!;
                if (rule.Setter is not null)
                {
                    rule.Set(receiver, ref arguments);
                    Finish(receiver);
                    return;
                }
                object? stored = arguments.Item1;
                object? replaced = Properties.StoreOf(receiver).SetProperty(_property, stored);
                kept = stored;
                Finish(receiver);
                if (!ReferenceEquals(replaced, stored))
                    (replaced as IPyObjectProxy as IDisposable)?.Dispose(); // once the set stands: a refused one keeps it
            }
            catch (ArgumentException refused) when (HandedOverBy(refused, arguments, out string parameter))
            {
                throw SameDeck.Naming(refused, parameter);
            }
            finally
            {
                CallArguments.Release(proxies, kept);
            }
        }

        /// <summary>
        /// Whether `refused` is the refusal of an object of another
        /// presentation, or a removed one, that one of the arguments handed
        /// over (SameDeck), with that argument's parameter: the store that
        /// refuses does not know the caller's names.
        /// </summary>
        private bool HandedOverBy<TArgs>(ArgumentException refused, in TArgs arguments, out string parameter) where TArgs : struct
        {
            var values = (ITuple)arguments;
            for (int k = 0; k < values.Length; k++)
            {
                if (SameDeck.HandedOver(refused, values[k]))
                {
                    parameter = _parameters[k];
                    return true;
                }
            }
            parameter = "";
            return false;
        }

        /// <summary>
        /// getsa_F: the stand-in type's static F_Get, otherwise the value kept
        /// for the field: the default, or for an API class or interface a
        /// child of the entry's class made on the first read.
        /// </summary>
        public object? Static()
        {
            StandInEntry entry = this;
            return UndoLog.Run(_python, ref entry, static (ref StandInEntry entry) => entry.StaticNow());
        }

        private object? StaticNow()
        {
            var none = default(ValueTuple);
            Enter(none);
            Binding binding = Bind(_wrapper.StandIn);
            if (binding.Method is not null)
                return Finish(binding.Call<ValueTuple>()(null, ref none));
            StrongBox<object?> kept = _static ??= new(StandInFactory.Static(_wrapper.StandIn, _member, _type));
            return Finish(kept.Value);
        }

        /// <summary>An entry call's state, handed to its body by UndoLog.Run: the entry, the receiver's handle, and the arguments by reference.</summary>
        private ref struct EntryCall<TArgs> where TArgs : struct
        {
            public readonly StandInEntry Entry;
            public readonly IntPtr Self;
            public ref TArgs Arguments;

            public EntryCall(StandInEntry entry, IntPtr self, ref TArgs arguments)
            {
                Entry = entry;
                Self = self;
                Arguments = ref arguments;
            }
        }

        /// <summary>get_AsI&lt;X&gt;: the receiver itself, seen as the viewed interface; a read, as a getter is.</summary>
        public object View(IntPtr self)
        {
            var call = (Entry: this, Self: self);
            return UndoLog.Read(ref call, static (ref (StandInEntry Entry, IntPtr Self) call) => call.Entry.ViewNow(call.Self));
        }

        private object ViewNow(IntPtr self)
        {
            object receiver = EnterOn(self, default(ValueTuple), out _);
            if (!_type!.IsInstanceOfType(receiver))
                throw InvalidCasts.Of(receiver, _type);
            return receiver;
        }

        /// <summary>
        /// The default of GetEffective() and CreateThemeEffective(): the
        /// receiver's values resolved into a new object of its effective-data
        /// type, the formats it holds as their own effective data.
        /// </summary>
        private object? EffectiveSnapshot(object receiver) => _member switch
        {
            "GetEffective" => EffectiveData.Of(Properties.StoreOf(receiver)),
            "CreateThemeEffective" => EffectiveData.As(Properties.StoreOf(receiver), ThemeEffectiveData),
            _ => null,
        };

        private static readonly Type ThemeEffectiveData =
            typeof(StandInEntry).Assembly.GetType("Ostrel.Pagora.Theme.IThemeEffectiveData") ?? typeof(object);
    }
}
