using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands Python a list whose items are a Python sequence's: each read of
    /// it (an item, the length, a search, an iteration step) runs the
    /// sequence's Python code, so that a generic wrapper cast over it reads
    /// by running Python code. New(sequence) gives the list, of the API's kind
    /// IEffectParamSource, which has no members, so that the bridge has a
    /// Python type to hand it out as; a cast to the generic wrapper of a list
    /// of texts gives that over it.
    /// </summary>
    public static class PyBackedListFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr New(IntPtr sequence) =>
            Reported.Call(sequence, static sequence => PyValues.WriteValue(new PyBackedList(sequence)), IntPtr.Zero);
    }

    /// <summary>
    /// A Python sequence's texts, read through its proxy (PySequenceProxy),
    /// which it holds rather than is: handed out, a proxy gives back its
    /// Python object. A list of texts, so that the generic wrapper of one is
    /// cast over it; it takes no change.
    /// </summary>
    internal sealed class PyBackedList(IntPtr sequence) : IList<string?>, IEffectParamSource
    {
        private readonly PySequenceProxy _items = new(sequence);

        public int Count => _items.Count;

        public bool IsReadOnly => true;

        public string? this[int index]
        {
            get => (string?)_items[index];
            set => throw ReadOnly();
        }

        public bool Contains(string? item) => IndexOf(item) >= 0;

        public int IndexOf(string? item)
        {
            for (int k = 0; k < Count; k++)
            {
                if (this[k] == item)
                    return k;
            }
            return -1;
        }

        public void CopyTo(string?[] array, int index)
        {
            for (int k = 0; k < Count; k++)
                array[index + k] = this[k];
        }

        public IEnumerator<string?> GetEnumerator()
        {
            for (int k = 0; k < Count; k++)
                yield return this[k];
        }

        IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        public void Add(string? item) => throw ReadOnly();

        public void Insert(int index, string? item) => throw ReadOnly();

        public bool Remove(string? item) => throw ReadOnly();

        public void RemoveAt(int index) => throw ReadOnly();

        public void Clear() => throw ReadOnly();

        private static NotSupportedException ReadOnly() => new("the list takes no change");
    }
}
