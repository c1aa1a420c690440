using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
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
        private static int s_live;

        /// <summary>
        /// The stand-in objects the native side holds a handle to, with the
        /// number of handles each: all that Python can still ask for, which
        /// is what a deck's close looks at (ClosedDecks), not the deck.
        /// </summary>
        private static readonly Dictionary<StandIn.StandInObject, int> s_held = new(ReferenceEqualityComparer.Instance);

        public static int LiveCount => Volatile.Read(ref s_live);

        public static IntPtr New(object obj)
        {
            IntPtr handle = GCHandle.ToIntPtr(GCHandle.Alloc(obj));
            Interlocked.Increment(ref s_live);
            if (obj is StandIn.StandInObject held)
            {
                lock (s_held)
                    CollectionsMarshal.GetValueRefOrAddDefault(s_held, held, out _)++;
            }
            return handle;
        }

        public static void Free(IntPtr handle)
        {
            if (handle == IntPtr.Zero)
                return;
            GCHandle gcHandle = GCHandle.FromIntPtr(handle);
            if (gcHandle.Target is StandIn.StandInObject held)
            {
                lock (s_held)
                {
                    ref int count = ref CollectionsMarshal.GetValueRefOrNullRef(s_held, held);
                    if (!Unsafe.IsNullRef(ref count) && --count == 0)
                        s_held.Remove(held);
                }
            }
            gcHandle.Free();
            Interlocked.Decrement(ref s_live);
        }

        /// <summary>The stand-in objects the native side holds a handle to now.</summary>
        public static StandIn.StandInObject[] HeldObjects()
        {
            lock (s_held)
                return [.. s_held.Keys];
        }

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
        /// handle's target as it is.
        /// </summary>
        public static object Receiver(IntPtr handle) => Taken(Require(handle));

        /// <summary>
        /// The object behind a handle that an entry point takes as an argument
        /// (null for IntPtr.Zero), refused as a receiver is (Taken).
        /// </summary>
        public static object? Argument(IntPtr handle) => Taken(Target(handle));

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
