using System;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What four checks read, counted for tests, which see so whether a check
    /// grows with what lies around it without timing it: each object or
    /// referrer the loop check of a list taking an item reads
    /// (Containment.Contains), each list and each held object a read
    /// reads to learn whether an owner holds an item of a list that holds
    /// what it is handed (OwnerKinds), and each step up an owner chain an
    /// object takes to find its topmost owner again (StandInObject.Top), which
    /// every call on an object of a closed deck asks, and each object a deck's
    /// close looks at among those Python holds, decides or cuts loose
    /// (ClosedDecks). Test switch: with
    /// OSTREL_TEST_STANDIN_VISITS set (to anything but the empty text) the
    /// counts run; unset, nothing is counted. Testing/VisitsFixture hands them
    /// to Python.
    /// </summary>
    internal static class Visits
    {
        private static readonly bool s_counted =
            !string.IsNullOrEmpty(Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_VISITS"));

        private static long s_loopCheck;
        private static long s_ownerHolds;
        private static long s_topWalk;
        private static long s_closeVisit;

        /// <summary>Counts an object or a referrer the loop check reads.</summary>
        public static void LoopCheck()
        {
            if (s_counted)
                Interlocked.Increment(ref s_loopCheck);
        }

        /// <summary>Counts a list or a held object a read reads to learn whether an owner holds an item.</summary>
        public static void OwnerHolds()
        {
            if (s_counted)
                Interlocked.Increment(ref s_ownerHolds);
        }

        /// <summary>Counts a step up an owner chain to find an object's topmost owner.</summary>
        public static void TopWalk()
        {
            if (s_counted)
                Interlocked.Increment(ref s_topWalk);
        }

        /// <summary>Counts an object a deck's close looks at, decides or cuts loose.</summary>
        public static void CloseVisit()
        {
            if (s_counted)
                Interlocked.Increment(ref s_closeVisit);
        }

        /// <summary>What the loop check has read in this process (0 unless counted).</summary>
        public static long LoopChecked => Interlocked.Read(ref s_loopCheck);

        /// <summary>What the reads have read to learn whether an owner holds an item, in this process (0 unless counted).</summary>
        public static long OwnerHoldsChecked => Interlocked.Read(ref s_ownerHolds);

        /// <summary>The steps up owner chains taken to find topmost owners, in this process (0 unless counted).</summary>
        public static long TopWalked => Interlocked.Read(ref s_topWalk);

        /// <summary>The objects closes have looked at, decided or cut loose, in this process (0 unless counted).</summary>
        public static long CloseVisited => Interlocked.Read(ref s_closeVisit);
    }
}
