using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The objects one holder holds (StandInObject.HeldObjects): its stored
    /// values and then its items that are objects, and the objects each list
    /// of values among them holds (ValueLists), however deep, in order and
    /// each as often as it is held. Read without allocating but for a list
    /// in a list: the walks over a whole document (References, Identifiers)
    /// read every object's.
    /// </summary>
    internal readonly struct HeldObjects : IEnumerable<StandInObject>
    {
        private readonly StandInObject _holder;

        public HeldObjects(StandInObject holder) => _holder = holder;

        public Enumerator GetEnumerator() => new(_holder);

        IEnumerator<StandInObject> IEnumerable<StandInObject>.GetEnumerator() => GetEnumerator();

        IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        public struct Enumerator : IEnumerator<StandInObject>
        {
            private StandInObject.HeldValueList.Enumerator _held;
            private object?[]? _list; // the list of values being read, and the place in it
            private int _next;
            private Stack<(object?[] List, int Next)>? _outer; // the lists it lies in, for a list in a list

            public Enumerator(StandInObject holder)
            {
                _held = holder.HeldValues().GetEnumerator();
                Current = null!;
            }

            public StandInObject Current { get; private set; }

            public bool MoveNext()
            {
                while (true)
                {
                    object? value;
                    if (_list == null)
                    {
                        if (!_held.MoveNext())
                            return false;
                        value = _held.Current;
                    }
                    else if (_next < _list.Length)
                        value = _list[_next++];
                    else
                    {
                        (_list, _next) = _outer is { Count: > 0 } ? _outer.Pop() : (null, 0);
                        continue;
                    }
                    if (value is StandInObject held)
                    {
                        Current = held;
                        return true;
                    }
                    if (value is object?[] inner)
                    {
                        if (_list != null)
                            (_outer ??= new()).Push((_list, _next));
                        (_list, _next) = (inner, 0);
                    }
                }
            }

            readonly object IEnumerator.Current => Current;

            void IEnumerator.Reset() => throw new NotSupportedException();

            public readonly void Dispose()
            {
            }
        }
    }
}
