using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// One generated managed wrapper class (WrpCs_...) and the stand-in type it
    /// serves. Every entry point of the class starts its work here: Enter and
    /// EnterOn write the journal line with the decoded arguments, honour the
    /// test switch OSTREL_TEST_STANDIN_THROW, resolve the receiver and hand
    /// back the StandInCall that does the entry's work; Fail reports any
    /// exception to Python and gives the entry's failure value.
    /// </summary>
    internal sealed class StandInWrapper
    {
        public StandInWrapper(string wrapperClass, string typeName, Type standIn)
        {
            WrapperClass = wrapperClass;
            TypeName = typeName;
            StandIn = standIn;
        }

        /// <summary>The wrapper class's own name ("WrpCs_Hyperlin_3C15586B"), the journal's class name.</summary>
        public string WrapperClass { get; }

        /// <summary>The wrapped type's name ("Hyperlink").</summary>
        public string TypeName { get; }

        /// <summary>The stand-in library type (Ostrel.Pagora.Hyperlink).</summary>
        public Type StandIn { get; }

        /// <summary>Starts an entry point without a receiver: constructors, static members, type operations.</summary>
        public StandInCall Enter(string entry, params (string Name, object? Value)[] arguments)
        {
            Record(entry, IntPtr.Zero, hasReceiver: false, arguments);
            return Start(entry, receiver: null, arguments);
        }

        /// <summary>Starts an instance entry point on the object behind `self`.</summary>
        public StandInCall EnterOn(IntPtr self, string entry, params (string Name, object? Value)[] arguments)
        {
            Record(entry, self, hasReceiver: true, arguments);
            object receiver = Handles.Require(self);
            if (!StandIn.IsInstanceOfType(receiver))
                throw new InvalidCastException(
                    $"Unable to cast object of type '{receiver.GetType().FullName}' to type '{StandIn.FullName}'.");
            return Start(entry, receiver, arguments);
        }

        /// <summary>Reports a failure of an entry point to Python; returns the entry's failure value.</summary>
        public T Fail<T>(Exception thrown, T failure = default) where T : unmanaged
        {
            Fail(thrown);
            return failure;
        }

        /// <summary>Reports a failure of an entry point to Python.</summary>
        public void Fail(Exception thrown)
        {
            CallArguments.Release(CallArguments.TakeAll());
            PyValues.Report(thrown);
        }

        private StandInCall Start(string entry, object? receiver, (string Name, object? Value)[] arguments)
        {
            if (StandInThrowSwitch.IsOn(WrapperClass, TypeName, entry))
                throw new StandInTestException(TypeName, entry);
            return new StandInCall(this, entry, receiver, arguments, CallArguments.TakeAll());
        }

        private void Record(string entry, IntPtr self, bool hasReceiver, (string Name, object? Value)[] arguments)
        {
            if (!Journal.Enabled)
                return;
            var line = new List<JournalArg>(arguments.Length + 1);
            if (hasReceiver)
                line.Add(JournalArg.Handle("self", self));
            foreach ((string name, object? value) in arguments)
                line.Add(JournalArg.Text(name, JournalValues.Format(entry, name, value)));
            Journal.Write(WrapperClass, entry, line.ToArray());
        }
    }
}
