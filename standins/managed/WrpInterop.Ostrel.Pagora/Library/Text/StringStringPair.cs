using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>A key text and a value text, a value type compared, hashed and shown by value (ValuePairs).</summary>
    public partial class StringStringPair
    {
        public override bool Equals(object? obj) => ValuePairs.Equal<string>(this, obj);

        public override int GetHashCode() => ValuePairs.Hash<string>(this);

        public override string ToString() => ValuePairs.Text<string>(this);
    }
}
