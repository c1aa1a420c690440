using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What the entry call under way on a thread has written, so that a call
    /// that ends by an exception changes nothing: a call the stand-in refuses
    /// (another deck's object, a removed one, a closed deck's part, an index
    /// out of range) leaves every object as it was, and the deck saves the
    /// same bytes as before it, however far the member got before it was
    /// refused. Every entry call opens a log (Open: the generated entry
    /// points, StandInEntry, and the list and collection adapters) and closes
    /// it when it ends; one that ends by an exception first undoes, in
    /// reverse, every write it made (Undo), then lets the exception go on.
    /// An entry called while another runs on the thread (a Python callback
    /// calling back in) takes a mark in the same log and undoes only what it
    /// wrote itself.
    ///
    /// The writes are noted where every write passes, whatever member makes
    /// it: a property store's entries (PropertyStore), an item list's items
    /// (ItemList), an object's owner, looseness and referrers
    /// (StandInObject), and state a hand-written part keeps outside those
    /// (Note: a deck's identifier counters). Nothing is noted of an object
    /// made during the call itself (StandInObject.BornIn): no object made
    /// before the call holds it once the call is undone, so a document read
    /// by one call notes nothing of the objects it makes. Whether a write is
    /// noted costs one read of a field every thread shares for an object made
    /// during the latest call, and one of the thread's log beside it for any
    /// other. What is derived from the noted state and checks it again (an
    /// object's top owner, a list's counts and media index) is not noted.
    /// </summary>
    internal sealed class UndoLog
    {
        /// <summary>
        /// Test switch: OSTREL_TEST_STANDIN_UNDO_NOTHING set (to anything but
        /// the empty text), a failed call undoes nothing of what it wrote, so a
        /// test can tell which calls write before they fail. Read once.
        /// </summary>
        private static readonly bool s_undoesNothing =
            !string.IsNullOrEmpty(Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_UNDO_NOTHING"));

        /// <summary>The log of the entry calls under way on this thread; null before the first.</summary>
        [ThreadStatic] private static UndoLog? t_log;

        /// <summary>
        /// The number given to the latest entry call, on any thread: what an
        /// object made now bears (StandInObject.BornIn), so that an object
        /// made during a call bears at least that call's number.
        /// </summary>
        private static long s_calls;

        /// <summary>The entry calls under way on every thread, inner ones too: a deck closed meanwhile lets go when the last ends (ClosedDecks).</summary>
        private static int s_underWay;

        /// <summary>Whether an entry call is under way on any thread.</summary>
        internal static bool CallsUnderWay => Volatile.Read(ref s_underWay) > 0;

        /// <summary>The number of the innermost entry call under way on the log's thread; 0 outside any.</summary>
        private long _call;

        private readonly List<Step> _steps = new();

        /// <summary>The objects whose referrers a step below keeps as they were, each once (a referrer list may be long).</summary>
        private readonly HashSet<StandInObject> _referrersKept = new(ReferenceEqualityComparer.Instance);

        /// <summary>What an object made now bears (StandInObject.BornIn): the number of the latest entry call.</summary>
        internal static long Latest => s_calls;

        /// <summary>One entry call: its thread's log, where its writes start there, and the number of the call it runs in (0: none).</summary>
        internal readonly struct Call
        {
            private readonly UndoLog _log;
            private readonly int _mark;
            private readonly long _outer;

            internal Call(UndoLog log, int mark, long outer)
            {
                _log = log;
                _mark = mark;
                _outer = outer;
            }

            /// <summary>Undoes, in reverse, every write noted since the call began: the call failed.</summary>
            public void Undo()
            {
                if (s_undoesNothing)
                    return;
                long call = _log._call;
                _log._call = 0; // the undo writes through the same members, which note nothing of it
                try
                {
                    _log.UndoTo(_mark);
                }
                finally
                {
                    _log._call = call;
                }
            }

            /// <summary>Ends the call: the outermost forgets what it noted, an inner one leaves it to the call it runs in.</summary>
            public void Close()
            {
                _log._call = _outer;
                if (_outer == 0)
                    _log.Forget();
                if (Interlocked.Decrement(ref s_underWay) == 0)
                    ClosedDecks.CallsEnded();
            }
        }

        /// <summary>Begins an entry call on this thread (Call.Close ends it, Call.Undo undoes it first).</summary>
        internal static Call Open()
        {
            UndoLog log = t_log ?? MakeLog();
            var call = new Call(log, log._steps.Count, log._call);
            log._call = Interlocked.Increment(ref s_calls);
            Interlocked.Increment(ref s_underWay);
            return call;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static UndoLog MakeLog() => t_log = new UndoLog();

        /// <summary>
        /// The log that notes a write to an object made during call number
        /// `bornIn`: null outside an entry call, or for an object made during
        /// the innermost call under way. An object made after the latest call
        /// began is told at once, by a field every thread shares; only one
        /// made before asks its thread's log.
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static UndoLog? For(long bornIn) => bornIn < s_calls && t_log is { _call: long call } log && bornIn < call ? log : null;

        /// <summary>Whether a write to `target` is noted (For).</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool Notes(StandInObject target) => For(target.BornIn) != null;

        /// <summary>Whether a write to an object made during call number `bornIn` is noted (an item list's, which bears its holder's).</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool Notes(long bornIn) => For(bornIn) != null;

        private enum Kind : byte
        {
            Store,
            Items,
            Owner,
            Loose,
            Referrers,
            ReferrerList,
            Action,
        }

        /// <summary>One write: what it wrote to and what undoes it.</summary>
        private readonly record struct Step(Kind Kind, object Target, object? Before, int Value);

        /// <summary>A store's write (PropertyStore.Undo reads `before` and `value`), to `holder`'s store.</summary>
        internal static void Store(StandInObject holder, object? before, int value) =>
            t_log!._steps.Add(new Step(Kind.Store, holder, before, value));

        /// <summary>An item list's write (ItemList.Undo reads `before` and `value`).</summary>
        internal static void Items(ItemList list, object? before, int value) =>
            t_log!._steps.Add(new Step(Kind.Items, list, before, value));

        /// <summary>`target` is given another owner; `before` was its owner.</summary>
        internal static void Owner(StandInObject target, StandInObject? before)
        {
            if (For(target.BornIn) is UndoLog log)
                log._steps.Add(new Step(Kind.Owner, target, before, 0));
        }

        /// <summary>`target` is given another looseness; `before` was its looseness.</summary>
        internal static void Loose(StandInObject target, Looseness before)
        {
            if (For(target.BornIn) is UndoLog log)
                log._steps.Add(new Step(Kind.Loose, target, null, (int)before));
        }

        /// <summary>
        /// The referrers of `target` are about to change (References): kept
        /// as they are once per call, a list of them by its count, since
        /// what a call does to a list in place is to add to its end, but for
        /// a removal (RemoveReferrers).
        /// </summary>
        internal static void Referrers(StandInObject target)
        {
            if (For(target.BornIn) is UndoLog log && log._referrersKept.Add(target))
                log._steps.Add(new Step(Kind.Referrers, target, KeptReferrers.Of(target.Referrers), 0));
        }

        /// <summary>
        /// Removes from `list`, the referrers of `target`, those `match`
        /// finds, as List.RemoveAll does, noting each one removed with its
        /// place rather than the whole list (a shared item's may hold every
        /// slide's): the undo puts them back there. Gives how many went.
        /// </summary>
        internal static int RemoveReferrers(StandInObject target, List<WeakReference<StandInObject>> list,
                                            Predicate<WeakReference<StandInObject>> match)
        {
            Referrers(target);
            if (For(target.BornIn) is not UndoLog log)
                return list.RemoveAll(match);
            List<(int Place, WeakReference<StandInObject> Referrer)>? removed = null;
            int kept = 0;
            for (int k = 0; k < list.Count; k++)
            {
                WeakReference<StandInObject> each = list[k];
                if (match(each))
                    (removed ??= []).Add((k, each));
                else
                    list[kept++] = each;
            }
            if (removed == null)
                return 0;
            list.RemoveRange(kept, list.Count - kept);
            log._steps.Add(new Step(Kind.ReferrerList, list, removed, 0));
            return removed.Count;
        }

        /// <summary>
        /// A write to state that `holder`, or the deck it is, keeps outside
        /// its store and items (a deck's identifier counters): `undo` undoes
        /// it. Nothing is noted outside an entry call, or for a holder made
        /// during it.
        /// </summary>
        internal static void Note(StandInObject holder, Action undo)
        {
            if (For(holder.BornIn) is UndoLog log)
                log._steps.Add(new Step(Kind.Action, undo, null, 0));
        }

        /// <summary>Whether a write of state `holder` keeps outside its store and items is noted (for a caller that makes its Note's undo only then).</summary>
        internal static bool NotesStateOf(StandInObject holder) => For(holder.BornIn) != null;

        private void UndoTo(int mark)
        {
            for (int at = _steps.Count - 1; at >= mark; at--)
            {
                Step step = _steps[at];
                _steps.RemoveAt(at);
                switch (step.Kind)
                {
                    case Kind.Store:
                        ((StandInObject)step.Target).PropertyStore.Undo(step.Before, step.Value);
                        break;
                    case Kind.Items:
                        ((ItemList)step.Target).Undo(step.Before, step.Value);
                        break;
                    case Kind.Owner:
                        ((StandInObject)step.Target).Owner = (StandInObject?)step.Before;
                        break;
                    case Kind.Loose:
                        ((StandInObject)step.Target).Loose = (Looseness)step.Value;
                        break;
                    case Kind.Referrers:
                        ((StandInObject)step.Target).Referrers = ((KeptReferrers?)step.Before)?.Restored();
                        _referrersKept.Remove((StandInObject)step.Target);
                        break;
                    case Kind.ReferrerList:
                        var list = (List<WeakReference<StandInObject>>)step.Target;
                        foreach ((int place, WeakReference<StandInObject> referrer) in
                                 (List<(int Place, WeakReference<StandInObject> Referrer)>)step.Before!)
                            list.Insert(place, referrer); // in the order of their places, each where it stood
                        break;
                    case Kind.Action:
                        ((Action)step.Target)();
                        break;
                }
            }
        }

        /// <summary>Forgets every step: the outermost call has ended.</summary>
        private void Forget()
        {
            if (_steps.Count == 0)
                return;
            _steps.Clear();
            _referrersKept.Clear();
            if (_steps.Capacity > 1024)
                _steps.Capacity = 1024; // a call that noted much gives its room back
        }

        /// <summary>
        /// The referrers an object had (StandInObject.Referrers: one weak
        /// reference, or a list of them): the reference with the object it
        /// named then, since a call may point it elsewhere, or the list with
        /// its count then, since a call adds to its end.
        /// </summary>
        private sealed class KeptReferrers
        {
            private readonly object _kept;
            private readonly StandInObject? _named;
            private readonly int _count;

            private KeptReferrers(object kept, StandInObject? named, int count)
            {
                _kept = kept;
                _named = named;
                _count = count;
            }

            public static KeptReferrers? Of(object? referrers) => referrers switch
            {
                null => null,
                WeakReference<StandInObject> one => new KeptReferrers(one, one.TryGetTarget(out StandInObject? named) ? named : null, 1),
                List<WeakReference<StandInObject>> many => new KeptReferrers(many, null, many.Count),
                _ => throw new InvalidOperationException("unknown referrers"),
            };

            public object Restored()
            {
                if (_kept is WeakReference<StandInObject> one && _named != null)
                    one.SetTarget(_named);
                else if (_kept is List<WeakReference<StandInObject>> many && many.Count > _count)
                    many.RemoveRange(_count, many.Count - _count);
                return _kept;
            }
        }
    }
}
