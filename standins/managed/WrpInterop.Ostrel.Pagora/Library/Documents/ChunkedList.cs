using System;
using System.Collections.Generic;
using System.Numerics;
using System.Runtime.CompilerServices;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// A list for the tables a read keeps, one entry an object of the
    /// document: it grows by chunks of a fixed size (as a list grows while it
    /// is smaller than one) rather than by copying itself into an array twice
    /// as large, so that it leaves no copies behind as it grows, and no chunk
    /// is large enough for the runtime to keep it apart from small objects
    /// (collected only with the oldest ones).
    /// </summary>
    internal sealed class ChunkedList<T>
    {
        private static readonly int s_shift = BitOperations.Log2((uint)(32 * 1024 / Unsafe.SizeOf<T>())); // chunks of at most 32 KiB
        private static readonly int s_chunk = 1 << s_shift;

        private readonly List<T[]> _chunks = new();

        public int Count { get; private set; }

        /// <summary>The entry at `index`, which must be below Count.</summary>
        public ref T this[int index]
        {
            get
            {
                if ((uint)index >= (uint)Count)
                    throw new ArgumentOutOfRangeException(nameof(index));
                return ref _chunks[index >> s_shift][index & (s_chunk - 1)];
            }
        }

        public void Add(T value)
        {
            SetCount(Count + 1);
            this[Count - 1] = value;
        }

        /// <summary>Makes the list `count` entries long: entries added are default, entries left out are forgotten.</summary>
        public void SetCount(int count)
        {
            ArgumentOutOfRangeException.ThrowIfNegative(count);
            if (count < Count)
                ClearFrom(count);
            while (count > Capacity)
                Grow(count);
            Count = count;
        }

        /// <summary>Forgets every entry, giving back the memory held.</summary>
        public void Clear()
        {
            _chunks.Clear();
            Count = 0;
        }

        private int Capacity => _chunks.Count switch
        {
            0 => 0,
            1 => _chunks[0].Length,
            int chunks => chunks * s_chunk,
        };

        /// <summary>Room for more entries: the first chunk grows as a list does up to a whole chunk, then whole chunks come.</summary>
        private void Grow(int count)
        {
            if (_chunks.Count == 0)
                _chunks.Add(new T[Math.Min(s_chunk, Math.Max(4, (int)BitOperations.RoundUpToPowerOf2((uint)count)))]);
            else if (_chunks.Count == 1 && _chunks[0].Length < s_chunk)
            {
                T[] first = _chunks[0];
                Array.Resize(ref first, Math.Min(s_chunk, Math.Max(first.Length * 2, (int)BitOperations.RoundUpToPowerOf2((uint)count))));
                _chunks[0] = first;
            }
            else
                _chunks.Add(new T[s_chunk]);
        }

        private void ClearFrom(int count)
        {
            for (int index = count; index < Count; index++)
                this[index] = default!;
        }
    }
}
