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
        public int GetEnumerator(IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(_name, "GetEnumerator", JournalArg.Handle("handle", handle));
            try
            {
                UndoLog.Reading read = UndoLog.BeginRead();
                try
                {
                    var items = (IEnumerable)read.Receiver(handle);
                    IEnumerator enumerator = items is IEnumerable<T> typed ? typed.GetEnumerator() : items.GetEnumerator();
                    *outEnumerator = PyObjectOutArg.Of(enumerator);
                    read.End();
                    return 0;
                }
                catch
                {
                    read.Fail();
                    throw;
                }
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
        public int MoveNext(IntPtr handle, TOut* outElement)
        {
            Journal.Write(_name, "MoveNext", JournalArg.Handle("handle", handle));
            try
            {
                UndoLog.Reading read = UndoLog.BeginRead();
                try
                {
                    var enumerator = (IEnumerator)read.Receiver(handle);
                    int status = !enumerator.MoveNext() ? Ended
                        : ElementOut.TryWrite<T, TIn, TOut, TElement>(GenericViews.As<T>(enumerator.Current), outElement) ? Advanced
                        : Failed;
                    read.End();
                    return status;
                }
                catch
                {
                    read.Fail();
                    throw;
                }
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }
    }
}
