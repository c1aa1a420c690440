namespace Ostrel.StandIn.Testing
{
    /// <summary>A small value type for value-type handles.</summary>
    public struct SamplePoint
    {
        public SamplePoint(int x, int y)
        {
            X = x;
            Y = y;
        }

        public int X { get; set; }

        public int Y { get; set; }

        public override string ToString() => $"SamplePoint({X}, {Y})";
    }
}
