namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Which of the places 0 to Capacity - 1 of a list that only appends have
    /// been removed, and how many before a place: a Fenwick tree, so that
    /// marking one and counting those before one each cost a step per bit of
    /// the capacity. A list that numbers its entries by the place each took
    /// when added finds an entry's index now as its place less the removed
    /// places before it, without renumbering the entries after a removal.
    /// </summary>
    internal sealed class RemovedPlaces
    {
        private readonly int[] _counts; // 1-based: _counts[k] counts the removed places of (k - lowest bit of k, k]

        public RemovedPlaces(int capacity) => _counts = new int[capacity + 1];

        /// <summary>The number of places this can tell about.</summary>
        public int Capacity => _counts.Length - 1;

        /// <summary>Notes that `place` (below Capacity) was removed.</summary>
        public void Remove(int place)
        {
            for (int k = place + 1; k < _counts.Length; k += k & -k)
                _counts[k]++;
        }

        /// <summary>How many places below `place` were removed.</summary>
        public int Before(int place)
        {
            int count = 0;
            for (int k = place; k > 0; k -= k & -k)
                count += _counts[k];
            return count;
        }
    }
}
