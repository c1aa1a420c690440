using System;
using static Ostrel.WrpGen.Interop.StandIn.StandInEntry;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// One generated managed wrapper class (WrpCs_...) and the stand-in type it
    /// serves. The class makes each of its entry points here once, as a
    /// StandInEntry held in a static field beside the entry's method, which
    /// does the entry's work on every call; Fail reports any exception to
    /// Python and gives the entry's failure value.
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

        /// <summary>ctor_NNN_T of the class Python names `python`, with the names of its parameters (as the journal writes them).</summary>
        public StandInEntry Constructor(string entry, string python, int overload, params string[] parameters) =>
            new(this, entry, EntryKind.Constructor, "", python, overload, null, parameters);

        /// <summary>call_NNN_M of an instance method, which Python names `python`.</summary>
        public StandInEntry Method(string entry, string method, string python, int overload, params string[] parameters) =>
            new(this, entry, EntryKind.Method, method, python, overload, null, parameters);

        /// <summary>call_NNN_M of a static method, which Python names `python`.</summary>
        public StandInEntry StaticMethod(string entry, string method, string python, int overload, params string[] parameters) =>
            new(this, entry, EntryKind.StaticMethod, method, python, overload, null, parameters);

        /// <summary>get_P, which Python names `python`; `child`: the class of the object a read makes when nothing is stored (read-only API objects).</summary>
        public StandInEntry Getter(string entry, string property, string python, Type? child = null) =>
            new(this, entry, EntryKind.Getter, property, python, 0, child, Array.Empty<string>());

        /// <summary>set_P, which Python names `python`.</summary>
        public StandInEntry Setter(string entry, string property, string python) =>
            new(this, entry, EntryKind.Setter, property, python, 0, null, ["value"]);

        /// <summary>getsa_F, which Python names `python`; `child` as for Getter.</summary>
        public StandInEntry Field(string entry, string field, string python, Type? child = null) =>
            new(this, entry, EntryKind.Field, field, python, 0, child, Array.Empty<string>());

        /// <summary>get_AsI&lt;X&gt;, the property Python names `python`: the receiver seen as `viewed`.</summary>
        public StandInEntry View(string entry, string python, Type viewed) =>
            new(this, entry, EntryKind.View, "", python, 0, viewed, Array.Empty<string>());

        /// <summary>A type operation or indexer (btp_...), which Python calls by `python` (an item set `__setitem__`).</summary>
        public StandInEntry Operation(string entry, string python, params string[] parameters) =>
            new(this, entry, EntryKind.Operation, "", python, 0, null, parameters);

        /// <summary>Reports a failure of an entry point to Python; returns the entry's failure value.</summary>
        public T Fail<T>(Exception thrown, T failure = default) where T : unmanaged
        {
            Fail(thrown);
            return failure;
        }

        /// <summary>Reports a failure of an entry point to Python.</summary>
        public void Fail(Exception thrown)
        {
            UndoLog.EndBegun(); // a call begun before its arguments were read, which failed before its work began
            CallArguments.Release(CallArguments.TakeAll());
            Reported.Failure(thrown);
        }
    }
}
