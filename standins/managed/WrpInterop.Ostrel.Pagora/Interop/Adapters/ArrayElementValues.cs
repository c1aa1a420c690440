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

        public static bool AreEqual(object? left, object? right)
        {
            if (left == null || right == null)
                return left == null && right == null;
            if (IsNumber(left) && IsNumber(right))
                return CompareNumbers(left, right) == 0;
            return left.Equals(right);
        }


        /// <summary>An order over elements; values that cannot be ordered raise InvalidOperationException.</summary>
        public static int Compare(object? left, object? right)
        {
            if (left != null && right != null)
            {
                if (IsNumber(left) && IsNumber(right))
                    return CompareNumbers(left, right);
                if (left is string leftText && right is string rightText)
                    return string.CompareOrdinal(leftText, rightText);
                if (left.GetType() == right.GetType() && left is IComparable comparable)
                    return comparable.CompareTo(right);
            }
            throw new InvalidOperationException(
                $"'<' not supported between instances of '{TypeName(left)}' and '{TypeName(right)}'");
        }

        private static string TypeName(object? value) => value?.GetType().FullName ?? "null";

        private static int CompareNumbers(object left, object right)
        {
            if (IsFloating(left) || IsFloating(right))
                return Convert.ToDouble(left, CultureInfo.InvariantCulture)
                    .CompareTo(Convert.ToDouble(right, CultureInfo.InvariantCulture));
            if (left is decimal || right is decimal)
                return Convert.ToDecimal(left, CultureInfo.InvariantCulture)
                    .CompareTo(Convert.ToDecimal(right, CultureInfo.InvariantCulture));
            return ToInt128(left).CompareTo(ToInt128(right));
        }

        private static Int128 ToInt128(object value)
        {
            return value is ulong large ? large : Convert.ToInt64(value, CultureInfo.InvariantCulture);
        }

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
