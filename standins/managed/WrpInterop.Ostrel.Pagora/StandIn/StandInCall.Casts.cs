using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The type operations (btp_TypeOf, btp_CastTo, btp_CastAs, btp_IsAssignable,
    /// btp_ReInterpretObj, and for enumerations btp_AsUniEnum and btp_GetType),
    /// answered by .NET itself for the stand-in type. The source is the call's
    /// first argument (a managed object, null, or PythonObjectArg).
    ///
    /// Codes of the casts: 0 not castable (nothing written); 1 cast, the out
    /// value written (a null handle for a null source); 2 an as-cast of an
    /// object of another type, which gives null; -1 failure with the error
    /// reported (StandInWrapper.Fail). btp_TypeOf, btp_ReInterpretObj,
    /// btp_AsUniEnum and btp_GetType answer 1, or 0 on failure; btp_IsAssignable
    /// answers 1 or 0.
    /// </summary>
    internal sealed unsafe partial class StandInCall
    {
        private const int NotCastable = 0;
        private const int Cast = 1;
        private const int AsCastGaveNull = 2;

        private Type Target => _wrapper.StandIn;

        /// <summary>btp_TypeOf: a new handle to the stand-in type's System.Type.</summary>
        public int TypeOf(IntPtr* type)
        {
            *type = Handles.New(Target);
            return 1;
        }

        /// <summary>btp_CastTo of classes, interfaces and value types: the conversion cast (T)x.</summary>
        public int CastTo(IntPtr* result)
        {
            object? source = Argument(0);
            if (source is PythonObjectArg)
                return NotCastable;
            if (source == null)
            {
                *result = IntPtr.Zero;
                return Cast;
            }
            if (!Target.IsInstanceOfType(source))
                return NotCastable;
            *result = Handles.New(source);
            return Cast;
        }

        /// <summary>btp_CastAs of classes, interfaces and value types: x as T.</summary>
        public int CastAs(IntPtr* result)
        {
            object? source = Argument(0);
            if (source is PythonObjectArg || source == null)
                return NotCastable;
            if (!Target.IsInstanceOfType(source))
            {
                *result = IntPtr.Zero;
                return AsCastGaveNull;
            }
            *result = Handles.New(source);
            return Cast;
        }

        /// <summary>btp_IsAssignable: x is T.</summary>
        public int IsAssignable() => Target.IsInstanceOfType(Argument(0)) ? 1 : 0;

        /// <summary>btp_ReInterpretObj: the object behind a reflection Object as T; another type throws InvalidCastException.</summary>
        public int ReInterpret(IntPtr* result)
        {
            object? source = Argument(0);
            if (source != null && !Target.IsInstanceOfType(source))
                throw InvalidCast(source);
            *result = source == null ? IntPtr.Zero : Handles.New(source);
            return 1;
        }

        /// <summary>btp_CastTo of enumerations: unboxing to the enumeration (or its underlying type).</summary>
        public int CastTo<U>(U* result) where U : unmanaged
        {
            if (!IsEnumValue(Argument(0)))
                return NotCastable;
            *result = ToNative.Scalar<U>(Argument(0));
            return Cast;
        }

        /// <summary>btp_CastAs of enumerations: a value of the enumeration, else not castable.</summary>
        public int CastAs<U>(U* result) where U : unmanaged
        {
            if (!Target.IsInstanceOfType(Argument(0)))
                return NotCastable;
            *result = ToNative.Scalar<U>(Argument(0));
            return Cast;
        }

        /// <summary>btp_ReInterpretObj of enumerations: the boxed value behind a reflection Object.</summary>
        public int ReInterpret<U>(U* result) where U : unmanaged
        {
            object? source = Argument(0);
            if (!IsEnumValue(source))
                throw source == null ? new NullReferenceException("a null Object cannot be an enumeration value") : InvalidCast(source);
            *result = ToNative.Scalar<U>(source);
            return 1;
        }

        /// <summary>btp_AsUniEnum: a new handle to the boxed enumeration value (the call's argument).</summary>
        public int AsUniEnum(IntPtr* result)
        {
            *result = Handles.New(Enum.ToObject(Target, Argument(0)!));
            return 1;
        }

        /// <summary>btp_GetType: a new handle to the runtime type of the enumeration value.</summary>
        public int GetValueType(IntPtr* result)
        {
            *result = Handles.New(Enum.ToObject(Target, Argument(0)!).GetType());
            return 1;
        }

        private bool IsEnumValue(object? source) =>
            source != null && (Target.IsInstanceOfType(source) || source.GetType() == Enum.GetUnderlyingType(Target));

        private InvalidCastException InvalidCast(object source) =>
            new($"Unable to cast object of type '{source.GetType().FullName}' to type '{Target.FullName}'.");
    }
}
