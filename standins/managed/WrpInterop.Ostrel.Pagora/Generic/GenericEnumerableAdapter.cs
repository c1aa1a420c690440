using System;
using System.Collections;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The entry points of the generic enumerable adapters
    /// (SiApiEnumerable_&lt;element id&gt;) over IEnumerable&lt;T&gt;.
    /// </summary>
    internal sealed unsafe class GenericEnumerableAdapter<T>
    {
        private readonly string _name;

        public GenericEnumerableAdapter(string name)
        {
            _name = name;
            Casts = GenericCasts.Viewed(name, typeof(IEnumerable<T>), typeof(IEnumerable));
        }

        public GenericCasts Casts { get; }

        /// <summary>
        /// A new enumerator in *outEnumerator (the typed one, which is
        /// disposable, where the enumerable has it): 0; -1 with the Python error set.
        /// </summary>
        public int GetEnumerator(string member, IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(_name, "GetEnumerator", JournalArg.Handle("handle", handle));
            var call = (Handle: handle, OutEnumerator: (IntPtr)outEnumerator);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr OutEnumerator) call) =>
                {
                    IEnumerable items = GenericViews.Enumerable(call.Handle);
                    IEnumerator enumerator = items is IEnumerable<T> typed ? typed.GetEnumerator() : items.GetEnumerator();
                    *(PyObjectOutArg*)call.OutEnumerator = PyObjectOutArg.Of(enumerator);
                    return 0;
                }, reads: true);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }
    }

    /// <summary>
    /// The entry points of the generic enumerator adapters
    /// (SiApiEnumerator_&lt;element id&gt;) over IEnumerator&lt;T&gt;.
    /// </summary>
    internal sealed unsafe class GenericEnumeratorAdapter<T, TIn, TOut, TElement>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        private const int Advanced = 0;
        private const int Ended = 1;
        private const int Failed = 2;

        private readonly string _name;

        public GenericEnumeratorAdapter(string name)
        {
            _name = name;
            Casts = GenericCasts.Viewed(name, typeof(IEnumerator<T>), typeof(IEnumerator));
        }

        public GenericCasts Casts { get; }

        /// <summary>Advances and hands out the current element: 0, 1 at the end, 2 with the Python error set.</summary>
        public int MoveNext(string member, IntPtr handle, TOut* outElement)
        {
            Journal.Write(_name, "MoveNext", JournalArg.Handle("handle", handle));
            var call = (Handle: handle, OutElement: (IntPtr)outElement);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr OutElement) call) =>
                {
                    IEnumerator enumerator = GenericViews.Enumerator(call.Handle);
                    if (!enumerator.MoveNext())
                        return Ended;
                    T current = GenericViews.As<T>(enumerator.Current);
                    return ElementOut.TryWrite<T, TIn, TOut, TElement>(current, (TOut*)call.OutElement) ? Advanced : Failed;
                }, reads: true);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }
    }
}
