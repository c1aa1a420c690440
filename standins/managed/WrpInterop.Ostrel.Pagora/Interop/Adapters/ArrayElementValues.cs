using System;
using System.Collections;
using System.Globalization;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Element values of the array and array-list adapters, compared and
    /// ordered the way Python compares the values they came from: numbers by
    /// value whatever their .NET type, text by code unit.
    /// </summary>
    internal static class ArrayElementValues
    {
        /// <summary>The type every element must have: an array's element type, object for other lists.</summary>
        public static Type ElementTypeOf(IList list)
        {
            return list is Array array ? array.GetType().GetElementType() ?? typeof(object) : typeof(object);
        }

        /// <summary>
        /// The value as it can be stored in a list of the element type. Numbers
        /// are converted without losing their value (a fractional number is not
        /// stored as an integer, an integer out of range raises OverflowException);
        /// anything else that is not of the element type raises InvalidCastException.
        /// </summary>
        public static object? ToElement(Type elementType, object? value)
        {
            if (elementType == typeof(object) || elementType.IsInstanceOfType(value))
                return value;
            if (value == null)
            {
                if (!elementType.IsValueType || Nullable.GetUnderlyingType(elementType) != null)
                    return null;
                throw new InvalidCastException($"None cannot be stored in an array of {elementType.FullName}");
            }
            Type target = Nullable.GetUnderlyingType(elementType) ?? elementType;
            if (IsNumber(value) && IsNumberType(target) && (IsFloatingType(target) || !IsFloating(value)))
                return Convert.ChangeType(value, target, CultureInfo.InvariantCulture);
            throw new InvalidCastException(
                $"a value of type {value.GetType().FullName} cannot be stored in an array of {elementType.FullName}");
        }

        /// <summary>Python's == as list items have it, but an enumeration compares as a number by its value and a bool does not.</summary>
        public static bool AreEqual(object? left, object? right) => PyListRules.Equal(left, right, IsNumber);

        /// <summary>An order over elements, numbers as AreEqual has them; values that cannot be ordered raise InvalidOperationException naming their types in full.</summary>
        public static int Compare(object? left, object? right) => PyListRules.Order(left, right, IsNumber, TypeName);

        private static string TypeName(object? value) => value?.GetType().FullName ?? "null";

        private static bool IsNumber(object value) => IsNumberType(value.GetType());

        private static bool IsFloating(object value) => IsFloatingType(value.GetType());

        private static bool IsFloatingType(Type type) => type == typeof(double) || type == typeof(float);

        private static bool IsNumberType(Type type)
        {
            switch (Type.GetTypeCode(type))
            {
                case TypeCode.SByte:
                case TypeCode.Byte:
                case TypeCode.Int16:
                case TypeCode.UInt16:
                case TypeCode.Int32:
                case TypeCode.UInt32:
                case TypeCode.Int64:
                case TypeCode.UInt64:
                case TypeCode.Single:
                case TypeCode.Double:
                case TypeCode.Decimal:
                    return true;
                default:
                    return false;
            }
        }
    }
}
