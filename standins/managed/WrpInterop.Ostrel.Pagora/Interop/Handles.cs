using System;
using System.Diagnostics;
using System.Runtime.InteropServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Managed objects handed to the native side. Every handle this assembly
    /// gives out goes through here, so the number of live handles is known.
    /// </summary>
    internal static class Handles
    {
        /// <summary>
        /// The handles given out and not given back. Handles are given out by
        /// entry calls and given back by the bridge's release of a Python
        /// object, both on the thread that holds Python's GIL, which runs one
        /// of them at a time (as UndoLog numbers its calls): the count is kept
        /// without an atomic instruction, which an item read would pay twice.
        /// A checked build asks that each time (RequireTheGil).
        /// </summary>
        private static int s_live;

        public static int LiveCount => Volatile.Read(ref s_live);

        /// <summary>
        /// A new handle to `obj`. A stand-in object counts it, and what Python
        /// holds under each deck is so known to the deck's close
        /// (StandIn.HeldByPython), not the deck.
        /// </summary>
        public static IntPtr New(object obj)
        {
            RequireTheGil();
            IntPtr handle = GCHandle.ToIntPtr(GCHandle.Alloc(obj));
            s_live++;
            if (obj is StandIn.StandInObject held)
                StandIn.HeldByPython.HandedOut(held);
            return handle;
        }

        public static void Free(IntPtr handle)
        {
            if (handle == IntPtr.Zero)
                return;
            RequireTheGil();
            GCHandle gcHandle = GCHandle.FromIntPtr(handle);
            if (gcHandle.Target is StandIn.StandInObject held)
                StandIn.HeldByPython.HandedBack(held);
            gcHandle.Free();
            s_live--;
        }

        /// <summary>
        /// In a checked build (OSTREL_CHECKED: the sanitizer build, or one
        /// configured with OSTREL_CHECKED_STANDIN), ends the process at once
        /// when this thread does not hold Python's GIL, which s_live's plain
        /// arithmetic takes for granted; other builds compile no call to it.
        /// </summary>
        [Conditional("OSTREL_CHECKED")]
        private static void RequireTheGil()
        {
#if OSTREL_CHECKED
            if (TheGil.HeldHere() == 0)
                Environment.FailFast("A handle was given out or given back on a thread that does not hold Python's GIL.");
#endif
        }

#if OSTREL_CHECKED
        /// <summary>Python's own test of whether this thread holds the GIL, found in the process that loaded the runtime.</summary>
        private static unsafe class TheGil
        {
            private static readonly delegate* unmanaged[Cdecl]<int> s_check =
                (delegate* unmanaged[Cdecl]<int>)NativeLibrary.GetExport(NativeLibrary.GetMainProgramHandle(), "PyGILState_Check");

            public static int HeldHere() => s_check();
        }
#endif

        /// <summary>The object behind a handle, null for IntPtr.Zero.</summary>
        public static object? Target(IntPtr handle)
        {
            return handle == IntPtr.Zero ? null : GCHandle.FromIntPtr(handle).Target;
        }

        /// <summary>The object behind a handle; throws when there is none.</summary>
        public static object Require(IntPtr handle)
        {
            return Target(handle) ?? throw new NullReferenceException();
        }

        /// <summary>
        /// The object behind a handle that an entry point acts on (a member,
        /// an item, a collection's count or enumeration): Require, refused
        /// when the object belongs to a disposed document (Taken). What
        /// every object answers (its text, hash, type, casts) reads the
        /// handle's target as it is. The entry resolves it in its own call,
        /// which is on the receiver's deck from then on (UndoLog.Given).
        /// </summary>
        public static object Receiver(IntPtr handle)
        {
            object receiver = Taken(Require(handle));
            StandIn.UndoLog.Given(receiver);
            return receiver;
        }

        /// <summary>
        /// The object behind a handle whose length an entry asks in no call of
        /// its own (CollectionEntries.Count, GenericCollectionBase.SqLength):
        /// Require, refused when the object belongs to a closed document as
        /// every new entry is (StandInObject.ThrowIfClosedToANewEntry). Asked
        /// so, it changes nothing that a call under way is on.
        /// </summary>
        public static object Counted(IntPtr handle)
        {
            object receiver = Require(handle);
            (receiver as StandIn.StandInObject)?.ThrowIfClosedToANewEntry();
            return receiver;
        }

        /// <summary>
        /// The object behind a handle that an entry point takes as an argument
        /// (null for IntPtr.Zero), refused as a receiver is (Taken); the entry
        /// resolves it in its own call, which is on its deck from then on
        /// (UndoLog.Given).
        /// </summary>
        public static object? Argument(IntPtr handle) => Given(Target(handle));

        /// <summary>
        /// An argument an entry point takes (Argument), or an element it reads
        /// from the items of a Python sequence argument (GenericArguments),
        /// refused as a receiver is (Taken): the entry resolves it in its own
        /// call, which is on its deck from then on (UndoLog.Given), so that a
        /// close of that deck which the items' code makes waits for the call.
        /// </summary>
        public static T Given<T>(T argument)
        {
            Taken(argument);
            StandIn.UndoLog.Given(argument);
            return argument;
        }

        /// <summary>
        /// A value handed over from Python that an entry point acts on or takes
        /// in (stores, adds, copies, clones), refused with the document's
        /// ObjectDisposedException when it is an object of a disposed document
        /// (StandInObject.ThrowIfDisposed): such an object answers nothing and
        /// is taken nowhere. Other values pass as they are.
        /// </summary>
        public static T Taken<T>(T value)
        {
            (value as StandIn.StandInObject)?.ThrowIfDisposed();
            return value;
        }

        /// <summary>
        /// The elements of a collection handed over that an entry point takes
        /// in (the elements read from a Python list; a managed array, list or
        /// collection given as an array or enumerable argument; null for
        /// None): each one Taken before any is taken. A disposed document's
        /// collection refuses as its enumeration begins.
        /// </summary>
        public static T TakenEach<T>(T values) where T : System.Collections.IEnumerable?
        {
            if (values != null)
            {
                foreach (object? value in values)
                    Taken(value);
            }
            return values;
        }

        /// <summary>The object behind a handle argument, null when it is not a managed handle.</summary>
        public static unsafe object? Target(VariantArg* arg)
        {
            return arg != null && arg->IsManagedHandle ? Target(arg->Value) : null;
        }
    }
}
