using System;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The type operations of one generic adapter (btp_TypeOf, btp_CastTo,
    /// btp_CastAs, btp_IsAssignable and, for arrays and read-only collections,
    /// btp_ReInterpretObj). The managed type stands for the instantiation
    /// (IList&lt;T&gt;, T[], ...); `accepts` says which objects are of it, so a
    /// stand-in collection of the library counts as well. Codes as in
    /// AdapterCasts: 0 not castable, 1 cast (null for a null source), 2 an
    /// as-cast that gave null, -1 failed with the Python error set.
    /// </summary>
    internal sealed unsafe class GenericCasts
    {
        private readonly string _name;
        private readonly Type _type;
        private readonly Func<object?, bool> _accepts;

        public GenericCasts(string name, Type type, Func<object?, bool> accepts)
        {
            _name = name;
            _type = type;
            _accepts = accepts;
        }

        /// <summary>The casts of a generic collection type, as whose instance a stand-in collection of the untyped kind holding T's counts too (GenericViews.Accepts).</summary>
        public static GenericCasts Viewed(string name, Type generic, Type untyped)
        {
            Type element = generic.GetGenericArguments()[0];
            return new(name, generic, target => GenericViews.Accepts(target, generic, untyped, element));
        }

        public int TypeOf(IntPtr* outType) => AdapterCasts.TypeOf(_name, _type, outType);

        public int CastTo(VariantArg* source, IntPtr* outHandle)
        {
            Journal.Write(_name, "btp_CastTo", JournalArg.Variant("source", source));
            return Cast(source != null && source->IsManagedHandle, source == null ? IntPtr.Zero : source->Value,
                        outHandle, asCast: false);
        }

        public int CastAs(VariantArg* source, IntPtr* outHandle)
        {
            Journal.Write(_name, "btp_CastAs", JournalArg.Variant("source", source));
            return Cast(source != null && source->IsManagedHandle, source == null ? IntPtr.Zero : source->Value,
                        outHandle, asCast: true);
        }

        public int CastAs(IntPtr handle, IntPtr* outHandle)
        {
            Journal.Write(_name, "btp_CastAs", JournalArg.Handle("handle", handle));
            return Cast(true, handle, outHandle, asCast: true);
        }

        public int IsAssignable(VariantArg* source)
        {
            Journal.Write(_name, "btp_IsAssignable", JournalArg.Variant("source", source));
            return Assignable(() => source != null && source->IsManagedHandle && _accepts(Handles.Target(source->Value)));
        }

        public int IsAssignable(IntPtr handle)
        {
            Journal.Write(_name, "btp_IsAssignable", JournalArg.Handle("handle", handle));
            return Assignable(() => _accepts(Handles.Target(handle)));
        }

        /// <summary>The object behind a reflection Object's handle as the instantiation: 1 with a new handle; 0 with InvalidCastException raised.</summary>
        public int ReInterpretObj(IntPtr handle, IntPtr* outHandle)
        {
            Journal.Write(_name, "btp_ReInterpretObj", JournalArg.Handle("handle", handle));
            try
            {
                object? target = Handles.Target(handle);
                if (target != null && !_accepts(target))
                    throw InvalidCasts.Of(target, _type);
                *outHandle = target == null ? IntPtr.Zero : Handles.New(target);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private int Cast(bool managed, IntPtr handle, IntPtr* outHandle, bool asCast)
        {
            try
            {
                if (!managed)
                    return AdapterCasts.NotCastable;
                object? target = Handles.Target(handle);
                if (target == null)
                    return AdapterCasts.Cast;
                if (!_accepts(target))
                    return asCast ? AdapterCasts.AsCastGaveNull : AdapterCasts.NotCastable;
                *outHandle = Handles.New(target);
                return AdapterCasts.Cast;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, AdapterCasts.Failed);
            }
        }

        private static int Assignable(Func<bool> test)
        {
            try
            {
                return test() ? 1 : 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }
    }
}
