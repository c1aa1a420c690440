using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Threading;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points that hand managed enumerables and enumerators to the native
    /// tests of the iterator and iterable adapters. Kinds:
    /// 0 the integers 0 to count-1; 1 the mixed values "a", null, 2.5, true, 7;
    /// 2 an enumerable without an enumerator (GetEnumerator gives null);
    /// 3 an enumerable whose GetEnumerator throws;
    /// 4 the integers 0 to count-1, then MoveNext throws;
    /// 5 a List&lt;int&gt; of 0 to count-1 (also a collection and a list).
    /// </summary>
    public static unsafe class EnumerableFixture
    {
        private const string Name = nameof(EnumerableFixture);

        private static int s_enumeratorsMade;

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewEnumerable(int kind, int count)
        {
            Journal.Write(Name, nameof(NewEnumerable), JournalArg.Int("kind", kind), JournalArg.Int("count", count));
            return FixtureItems.NewHandle(() => Make(kind, count));
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewEnumerator(int kind, int count)
        {
            Journal.Write(Name, nameof(NewEnumerator), JournalArg.Int("kind", kind), JournalArg.Int("count", count));
            return FixtureItems.NewHandle(() => Make(kind, count).GetEnumerator()
                                   ?? throw new InvalidOperationException("no enumerator"));
        }

        /// <summary>How many enumerators the enumerables of kinds 0, 1 and 4 have made.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EnumeratorsMade()
        {
            Journal.Write(Name, nameof(EnumeratorsMade));
            return Volatile.Read(ref s_enumeratorsMade);
        }

        private static IEnumerable Make(int kind, int count)
        {
            switch (kind)
            {
                case 0:
                    return new Counted(Range(count));
                case 1:
                    return new Counted(new object?[] { "a", null, 2.5, true, 7 });
                case 2:
                    return new WithoutEnumerator();
                case 3:
                    return new Failing();
                case 4:
                    return new Counted(Broken(count));
                case 5:
                    return new List<int>(Range(count));
                default:
                    throw new ArgumentOutOfRangeException(nameof(kind));
            }
        }

        private static IEnumerable<int> Range(int count)
        {
            for (int i = 0; i < count; i++)
                yield return i;
        }

        private static IEnumerable<object?> Broken(int count)
        {
            for (int i = 0; i < count; i++)
                yield return i;
            throw new InvalidOperationException("the enumeration broke");
        }

        /// <summary>An enumerable (only that) that counts the enumerators it makes.</summary>
        private sealed class Counted : IEnumerable
        {
            private readonly IEnumerable _items;

            public Counted(IEnumerable items)
            {
                _items = items;
            }

            public IEnumerator GetEnumerator()
            {
                Interlocked.Increment(ref s_enumeratorsMade);
                return _items.GetEnumerator();
            }
        }

        private sealed class WithoutEnumerator : IEnumerable
        {
            public IEnumerator GetEnumerator() => null!;
        }

        private sealed class Failing : IEnumerable
        {
            public IEnumerator GetEnumerator() => throw new InvalidOperationException("no enumerator today");
        }
    }
}
