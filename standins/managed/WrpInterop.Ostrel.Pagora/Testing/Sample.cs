namespace Ostrel.StandIn.Testing
{
    /// <summary>A plain named object with deterministic ToString, hash and equality.</summary>
    public sealed class Sample
    {
        public Sample(string name)
        {
            Name = name;
        }

        public string Name { get; }

        public override string ToString() => $"Sample({Name})";

        public override int GetHashCode()
        {
            int sum = 0;
            foreach (char unit in Name)
                sum += unit;
            return unchecked(sum * 31 + Name.Length);
        }

        public override bool Equals(object? obj) => obj is Sample other && other.Name == Name;
    }
}
