using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The objects a read has met, by their ids in the document. A writer
    /// numbers its objects densely from 0, so an id below a bound that grows
    /// with the objects kept goes into a list indexed by id (8 bytes an
    /// object, where a dictionary takes about 28 and as much again while it
    /// grows; the list grows by chunks, ChunkedList, leaving no copies); any other id (a negative one, or one far beyond the objects
    /// met, as a hand-made or hostile document may give) goes into a
    /// dictionary, so that no id makes the table larger than the document.
    /// </summary>
    internal sealed class ObjectsById
    {
        private const int Slack = 1024; // ids this far beyond twice the objects kept still go into the list

        private readonly ChunkedList<StandInObject?> _dense = new();
        private Dictionary<int, StandInObject>? _sparse;
        private int _count;

        /// <summary>Keeps `value` as the object of `id`, in place of any kept before.</summary>
        public void Set(int id, StandInObject value)
        {
            if (id >= 0 && id < _dense.Count)
            {
                if (_dense[id] == null)
                    _count++;
                _dense[id] = value;
                _sparse?.Remove(id);
                return;
            }
            if (id >= 0 && id <= 2L * _count + Slack)
            {
                _dense.SetCount(id + 1);
                _dense[id] = value;
                _count++;
                _sparse?.Remove(id);
                return;
            }
            _sparse ??= new Dictionary<int, StandInObject>();
            if (_sparse.TryAdd(id, value))
                _count++;
            else
                _sparse[id] = value;
        }

        /// <summary>The object kept for `id`, if any.</summary>
        public bool TryGet(int id, out StandInObject? value)
        {
            value = id >= 0 && id < _dense.Count ? _dense[id] : null;
            return value != null || (_sparse != null && _sparse.TryGetValue(id, out value));
        }

        /// <summary>Forgets every object, giving back the memory held.</summary>
        public void Clear()
        {
            _dense.Clear();
            _sparse = null;
            _count = 0;
        }
    }
}
