using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The managed side of the cast entry points that every adapter class binds
    /// (btp_TypeOf, btp_CastTo, btp_CastAs, btp_IsAssignable and, for the
    /// adapters over classes, btp_ReInterpretObj). An adapter class forwards
    /// its [UnmanagedCallersOnly] entry points here with its own name (for the
    /// journal) and the managed type it stands for, e.g.
    ///     public static int btp_TypeOf(IntPtr* outType) =&gt; AdapterCasts.TypeOf(Name, typeof(IList), outType);
    /// Every helper reports its failures to Python itself.
    ///
    /// Cast codes: 0 the object cannot be cast (no value); 1 the cast gave the
    /// object itself, or null for a null source; 2 an as-cast of an object of
    /// another type gave null; -1 with the Python error set: failure.
    /// </summary>
    internal static unsafe class AdapterCasts
    {
        public const int NotCastable = 0;
        public const int Cast = 1;
        public const int AsCastGaveNull = 2;
        public const int Failed = -1;

        /// <summary>btp_TypeOf(void** out): 1 with a new handle to the Type; 0 with the error set.</summary>
        public static int TypeOf(string className, Type target, IntPtr* outType)
        {
            Journal.Write(className, "btp_TypeOf");
            try
            {
                *outType = Handles.New(target);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>btp_CastTo(const VariantArg*, void** out): the conversion cast.</summary>
        public static int CastTo(string className, Type target, VariantArg* source, IntPtr* outHandle)
        {
            Journal.Write(className, "btp_CastTo", JournalArg.Variant("source", source));
            return CastCode(target, source, outHandle, asCast: false);
        }

        /// <summary>btp_CastAs(const VariantArg*, void** out): the as-cast.</summary>
        public static int CastAs(string className, Type target, VariantArg* source, IntPtr* outHandle)
        {
            Journal.Write(className, "btp_CastAs", JournalArg.Variant("source", source));
            return CastCode(target, source, outHandle, asCast: true);
        }

        /// <summary>btp_IsAssignable(VariantArg*) of the adapters over interfaces: 1 or 0.</summary>
        public static int IsAssignable(string className, Type target, VariantArg* source)
        {
            Journal.Write(className, "btp_IsAssignable", JournalArg.Variant("source", source));
            try
            {
                return target.IsInstanceOfType(Handles.Target(source)) ? 1 : 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>btp_IsAssignable(void* handle) of the adapters over classes: 1 or 0.</summary>
        public static int IsAssignable(string className, Type target, IntPtr handle)
        {
            Journal.Write(className, "btp_IsAssignable", JournalArg.Handle("handle", handle));
            try
            {
                return target.IsInstanceOfType(Handles.Target(handle)) ? 1 : 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>
        /// btp_ReInterpretObj(void* handle, void** out) of the adapters over
        /// classes: the object behind a reflection Object's handle seen as the
        /// target type. 1 with a new handle (null for a null object); 0 with
        /// InvalidCastException raised when the object is of another type.
        /// </summary>
        public static int ReInterpretObj(string className, Type target, IntPtr handle, IntPtr* outHandle)
        {
            Journal.Write(className, "btp_ReInterpretObj", JournalArg.Handle("handle", handle));
            try
            {
                object? obj = Handles.Target(handle);
                if (obj != null && !target.IsInstanceOfType(obj))
                {
                    throw InvalidCasts.Of(obj, target);
                }
                *outHandle = obj == null ? IntPtr.Zero : Handles.New(obj);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static int CastCode(Type target, VariantArg* source, IntPtr* outHandle, bool asCast)
        {
            try
            {
                if (source == null || !source->IsManagedHandle)
                    return NotCastable;
                object? obj = Handles.Target(source->Value);
                if (obj == null)
                    return Cast;
                if (!target.IsInstanceOfType(obj))
                    return asCast ? AsCastGaveNull : NotCastable;
                *outHandle = Handles.New(obj);
                return Cast;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }
    }
}
