using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The kind of a field, given by its internal string: two kinds are equal
    /// when their strings are. The predefined kinds are new objects at every
    /// read, with the strings the document format uses.
    /// </summary>
    public partial class FieldType
    {
        private void Ctor_000(string? str) => SetProperty("InternalString", str);

        private static FieldType Kind(string internalString) => Make.New<FieldType>(null, ("InternalString", internalString));

        private static FieldType SlideNumber_Get() => Kind("slidenum");

        private static FieldType Footer_Get() => Kind("ftr");

        private static FieldType Header_Get() => Kind("hdr");

        private static FieldType DateTime_Get() => Kind("datetime");

        private static FieldType DateTime1_Get() => Kind("datetime1");

        private static FieldType DateTime2_Get() => Kind("datetime2");

        private static FieldType DateTime3_Get() => Kind("datetime3");

        private static FieldType DateTime4_Get() => Kind("datetime4");

        private static FieldType DateTime5_Get() => Kind("datetime5");

        private static FieldType DateTime6_Get() => Kind("datetime6");

        private static FieldType DateTime7_Get() => Kind("datetime7");

        private static FieldType DateTime8_Get() => Kind("datetime8");

        private static FieldType DateTime9_Get() => Kind("datetime9");

        private static FieldType DateTime10_Get() => Kind("datetime10");

        private static FieldType DateTime11_Get() => Kind("datetime11");

        private static FieldType DateTime12_Get() => Kind("datetime12");

        private static FieldType DateTime13_Get() => Kind("datetime13");

        private string? InternalString => GetProperty<string>("InternalString");

        public override bool Equals(object? obj) =>
            obj is FieldType other && string.Equals(InternalString, other.InternalString, StringComparison.Ordinal);

        public override int GetHashCode() => InternalString?.GetHashCode(StringComparison.Ordinal) ?? 0;
    }
}
