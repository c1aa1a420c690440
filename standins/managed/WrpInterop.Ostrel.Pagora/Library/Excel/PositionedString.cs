using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>A key and a text, a value type compared, hashed and shown by value (ValuePairs).</summary>
    public partial class PositionedString
    {
        public override bool Equals(object? obj) => ValuePairs.Equal<int>(this, obj);

        public override int GetHashCode() => ValuePairs.Hash<int>(this);

        public override string ToString() => ValuePairs.Text<int>(this);
    }
}
