using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The type operations (btp_TypeOf, btp_CastTo, btp_CastAs, btp_IsAssignable,
    /// btp_ReInterpretObj, and for enumerations btp_AsUniEnum and btp_GetType),
    /// answered by .NET itself for the stand-in type. The source is a managed
    /// object, null, or PythonObjectArg.
    ///
    /// Codes of the casts: 0 not castable (nothing written); 1 cast, the out
    /// value written (a null handle for a null source); 2 an as-cast of an
    /// object of another type, which gives null; -1 failure with the error
    /// reported (StandInWrapper.Fail). btp_TypeOf, btp_ReInterpretObj,
    /// btp_AsUniEnum and btp_GetType answer 1, or 0 on failure; btp_IsAssignable
    /// answers 1 or 0.
    /// </summary>
    internal sealed unsafe partial class StandInEntry
    {
        private const int NotCastable = 0;
        private const int Cast = 1;
        private const int AsCastGaveNull = 2;

        private Type Target => _wrapper.StandIn;

        /// <summary>Starts a type operation with one argument; the proxies its decoding made stay with it.</summary>
        private void EnterOperation<T>(T argument)
        {
            Enter(new ValueTuple<T>(argument));
            CallArguments.TakeAll();
        }

        /// <summary>btp_TypeOf: a new handle to the stand-in type's System.Type.</summary>
        public int TypeOf(IntPtr* type)
        {
            Enter(default(ValueTuple));
            *type = Handles.New(Target);
            return 1;
        }

        /// <summary>btp_CastTo of classes, interfaces and value types: the conversion cast (T)x.</summary>
        public int CastTo(object? source, IntPtr* result)
        {
            EnterOperation(source);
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
        public int CastAs(object? source, IntPtr* result)
        {
            EnterOperation(source);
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
        public int IsAssignable(object? source)
        {
            EnterOperation(source);
            return Target.IsInstanceOfType(source) ? 1 : 0;
        }

        /// <summary>btp_ReInterpretObj: the object behind a reflection Object as T; another type throws InvalidCastException.</summary>
        public int ReInterpret(object? source, IntPtr* result)
        {
            EnterOperation(source);
            if (source != null && !Target.IsInstanceOfType(source))
                throw InvalidCasts.Of(source, Target);
            *result = source == null ? IntPtr.Zero : Handles.New(source);
            return 1;
        }

        /// <summary>btp_CastTo of enumerations: unboxing to the enumeration (or its underlying type).</summary>
        public int CastTo<U>(object? source, U* result) where U : unmanaged
        {
            EnterOperation(source);
            if (!IsEnumValue(source))
                return NotCastable;
            *result = ToNative.Scalar<U>(source);
            return Cast;
        }

        /// <summary>btp_CastAs of enumerations: a value of the enumeration, else not castable.</summary>
        public int CastAs<U>(object? source, U* result) where U : unmanaged
        {
            EnterOperation(source);
            if (!Target.IsInstanceOfType(source))
                return NotCastable;
            *result = ToNative.Scalar<U>(source);
            return Cast;
        }

        /// <summary>btp_ReInterpretObj of enumerations: the boxed value behind a reflection Object.</summary>
        public int ReInterpret<U>(object? source, U* result) where U : unmanaged
        {
            EnterOperation(source);
            if (!IsEnumValue(source))
                throw source == null ? new NullReferenceException("a null Object cannot be an enumeration value") : InvalidCasts.Of(source, Target);
            *result = ToNative.Scalar<U>(source);
            return 1;
        }

        /// <summary>btp_AsUniEnum: a new handle to the boxed enumeration value.</summary>
        public int AsUniEnum(object value, IntPtr* result)
        {
            EnterOperation(value);
            *result = Handles.New(Enum.ToObject(Target, value));
            return 1;
        }

        /// <summary>btp_GetType: a new handle to the runtime type of the enumeration value.</summary>
        public int GetValueType(object value, IntPtr* result)
        {
            EnterOperation(value);
            *result = Handles.New(Enum.ToObject(Target, value).GetType());
            return 1;
        }

        private bool IsEnumValue(object? source) =>
            source != null && (Target.IsInstanceOfType(source) || source.GetType() == Enum.GetUnderlyingType(Target));
    }
}
