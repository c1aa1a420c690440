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
    /// refused. Every entry call (the generated entry points, StandInEntry,
    /// and the list and collection adapters) runs in Run, which undoes, in
    /// reverse, every write the call made (Undo) when it ends by an
    /// exception, then lets the exception go on.
    ///
    /// A call that returned keeps what it wrote, whoever made it: an entry
    /// called while another runs (a Python stream, callback or iterator
    /// calling back in) takes a mark in the same log, undoes only what it
    /// wrote itself, and its notes go when it returns; and a deck a call has
    /// written is busy until that call ends (Hold), so that no other call, on
    /// this thread or another (which runs while a call waits in Python code),
    /// writes it in between.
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
    /// during the latest call; any other is noted after a look at its deck
    /// (the last one held, or a field of the deck). What is derived from the
    /// noted state and checks it again (an object's top owner, a list's
    /// counts and media index) is not noted.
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

        /// <summary>The number given to the latest entry call, on any thread.</summary>
        private static long s_calls;

        /// <summary>Every thread's log, weakly (CallsOn).</summary>
        private static readonly List<WeakReference<UndoLog>> s_logs = new();

        /// <summary>
        /// The receiver of each entry call under way on this thread, the
        /// outermost first, while the call has one that is a stand-in object
        /// (Handles.Receiver): what the call is on (CallsOn). The calls under
        /// way are those `_depth` counts.
        /// </summary>
        private StandInObject?[] _on = new StandInObject?[4];
        private int _depth;

        /// <summary>
        /// Whether an entry call under way, on any thread, is on `deck`: its
        /// receiver lies in the deck, or it holds the deck busy (Hold). The
        /// bridge lets no other Python code run during a managed call but
        /// while the call waits in Python code (a save's stream write, an
        /// open's readinto, a callback, a Python sequence's item), so those
        /// are the calls that another thread, or Python code a call runs,
        /// finds under way: a deck's close waits for the calls on it alone
        /// (ClosedDecks), and whatever waits on other decks costs it nothing.
        /// </summary>
        internal static bool CallsOn(StandInObject deck)
        {
            if (deck.Busy)
                return true;
            lock (s_logs)
            {
                foreach (WeakReference<UndoLog> each in s_logs)
                {
                    if (!each.TryGetTarget(out UndoLog? log))
                        continue;
                    for (int k = 0; k < log._depth; k++)
                    {
                        if (log._on[k] is StandInObject on && ReferenceEquals(on.Top, deck))
                            return true;
                    }
                }
            }
            return false;
        }

        /// <summary>The innermost entry call under way on this thread is on `receiver` (Handles.Receiver, CallsOn).</summary>
        internal static void CallIsOn(object receiver)
        {
            if (receiver is StandInObject on && t_log is { _depth: > 0 } log)
                log._on[log._depth - 1] = on;
        }

        /// <summary>
        /// The busy decks of every thread, each with the number of the call
        /// that holds it (Hold); StandInObject.Busy tells, without asking
        /// here, that an object is none.
        /// </summary>
        private static readonly Dictionary<StandInObject, long> s_busy = new(ReferenceEqualityComparer.Instance);

        /// <summary>The number of the innermost entry call under way on the log's thread; 0 outside any.</summary>
        private long _call;

        /// <summary>Whether the innermost call reads (Run): it may add what a busy deck lacks.</summary>
        private bool _reads;

        private readonly List<Step> _steps = new();

        /// <summary>The objects whose referrers a step below keeps as they were, each once (a referrer list may be long).</summary>
        private HashSet<StandInObject> _referrersKept = new(ReferenceEqualityComparer.Instance);

        /// <summary>The decks the calls under way on this thread hold busy, in the order they took them.</summary>
        private readonly List<StandInObject> _held = new();

        /// <summary>The deck the innermost call held last, and that call's number: the next write is most likely to it.</summary>
        private StandInObject? _lastHeld;
        private long _lastHeldBy;

        /// <summary>
        /// The number of the innermost entry call under way on this thread,
        /// else that of the latest on any: what an object made now bears
        /// (StandInObject.BornIn), so that no call under way on this thread
        /// notes a write to it, and every later call does.
        /// </summary>
        internal static long Now => t_log is { _call: > 0 } log ? log._call : Volatile.Read(ref s_calls);

        /// <summary>What this thread's log keeps (Testing/UndoLogFixture): the steps noted, the room for them, the decks held.</summary>
        internal static (int Steps, int Room, int Held) Kept =>
            t_log is UndoLog log ? (log._steps.Count, log._steps.Capacity, log._held.Count) : (0, 0, 0);

        /// <summary>The body of an entry call, given its state by reference (Run).</summary>
        internal delegate TResult Body<TState, TResult>(ref TState state) where TState : allows ref struct;

        /// <summary>The body of an entry call that gives nothing back (Run).</summary>
        internal delegate void Work<TState>(ref TState state) where TState : allows ref struct;

        /// <summary>
        /// Runs `body` as an entry call: it opens a call on the thread's log,
        /// undoes what the body wrote when it ends by an exception (which
        /// goes on), and closes the call however it ends. Every entry point
        /// runs its work here; `body` is a static lambda, so a call allocates
        /// nothing. A call that `reads` (a property's getter) may add to a
        /// deck another call holds busy what it lacks (a child made on a first
        /// read, an identifier), which stays (Hold).
        /// </summary>
        internal static TResult Run<TState, TResult>(ref TState state, Body<TState, TResult> body, bool reads = false)
            where TState : allows ref struct
        {
            Call call = Open(reads);
            try
            {
                return body(ref state);
            }
            catch
            {
                call.Undo();
                throw;
            }
            finally
            {
                call.Close();
            }
        }

        /// <inheritdoc cref="Run{TState, TResult}(ref TState, Body{TState, TResult}, bool)"/>
        internal static void Run<TState>(ref TState state, Work<TState> body) where TState : allows ref struct
        {
            Call call = Open(reads: false);
            try
            {
                body(ref state);
            }
            catch
            {
                call.Undo();
                throw;
            }
            finally
            {
                call.Close();
            }
        }

        /// <summary>
        /// Runs `read`, which reads an argument of an entry on `receiver`
        /// (null: none) from Python code before the entry runs (a Python
        /// sequence's items, GenericArguments), as a call of that entry's own
        /// on it: it holds the receiver's deck busy, unless another call does,
        /// so that a write that Python code makes to it is refused as one to a
        /// busy deck (a chosen-slide save's slide numbers writing the deck
        /// saved), and the entries it calls are nested calls. It ends before
        /// the entry begins, and writes nothing itself.
        /// </summary>
        internal static TResult ReadArgument<TState, TResult>(object? receiver, ref TState state, Body<TState, TResult> read)
            where TState : allows ref struct
        {
            Call call = Open(reads: false);
            try
            {
                if (receiver is StandInObject on)
                {
                    CallIsOn(on);
                    if (!on.Top.Busy)
                        t_log!.Hold(on.Top, adds: false);
                }
                return read(ref state);
            }
            finally
            {
                call.Close();
            }
        }

        /// <summary>One entry call: its thread's log, where its writes and its busy decks start there, and the call it runs in (0: none).</summary>
        private readonly struct Call
        {
            private readonly UndoLog _log;
            private readonly int _mark;
            private readonly int _heldMark;
            private readonly long _outer;
            private readonly bool _outerReads;

            internal Call(UndoLog log, long outer, bool outerReads)
            {
                _log = log;
                _mark = log._steps.Count;
                _heldMark = log._held.Count;
                _outer = outer;
                _outerReads = outerReads;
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

            /// <summary>
            /// Ends the call: what it noted goes (an inner call's too, so that
            /// the call it runs in, failing, leaves it as it returned), and so
            /// does the busy state of the decks it held; a deck closed
            /// meanwhile that no call under way is on any more lets go then
            /// (ClosedDecks.CallEnded).
            /// </summary>
            public void Close()
            {
                _log._call = _outer;
                _log._reads = _outerReads;
                _log.ForgetFrom(_mark, _outer == 0);
                _log.Release(_heldMark);
                _log._on[--_log._depth] = null;
                ClosedDecks.CallEnded();
            }
        }

        /// <summary>Begins an entry call on this thread (Call.Close ends it, Call.Undo undoes it first).</summary>
        private static Call Open(bool reads)
        {
            UndoLog log = t_log ?? MakeLog();
            var call = new Call(log, log._call, log._reads);
            log._call = Interlocked.Increment(ref s_calls);
            if (log._depth == log._on.Length)
                Array.Resize(ref log._on, 2 * log._depth);
            log._depth++;
            log._reads = reads;
            return call;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static UndoLog MakeLog()
        {
            var log = new UndoLog();
            lock (s_logs)
            {
                s_logs.RemoveAll(static each => !each.TryGetTarget(out _)); // threads that have ended
                s_logs.Add(new WeakReference<UndoLog>(log));
            }
            return t_log = log;
        }

        /// <summary>
        /// The log that notes a write to `target`: null outside an entry
        /// call, or for an object made during the innermost call under way on
        /// the thread. An object made during the latest call on any thread is
        /// told at once, by a field every thread shares: no other call can
        /// have met it. Any other first holds its deck for the call (Hold),
        /// which refuses the write when another call holds it busy; `adds`
        /// tells a write that only adds what is lacking (Hold).
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static UndoLog? For(StandInObject target, bool adds = false) =>
            target.BornIn < Volatile.Read(ref s_calls) ? Ask(target, adds) : null;

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static UndoLog? Ask(StandInObject target, bool adds)
        {
            if (t_log is not { _call: > 0 } log)
                return null; // outside any entry call, or an undo under way
            log.Hold(target.Top, adds);
            return target.BornIn < log._call ? log : null;
        }

        /// <summary>
        /// Holds `deck` (an object's topmost owner, or an object on its own)
        /// busy for the innermost call under way on this thread, until that
        /// call ends: a write to it from any other call (another thread's, or
        /// one nested in this one) is refused before it changes anything, so
        /// that this call's undo never meets another's writes, and another's
        /// never this one's. A call that reads may add to a busy deck what it
        /// lacks (`adds`: a store's new entry, a counter's next number), as a
        /// first read does when it makes a child; the undo of the call that
        /// holds the deck puts back its own entries by name and leaves those.
        /// </summary>
        private void Hold(StandInObject deck, bool adds)
        {
            if (!deck.Busy)
            {
                lock (s_busy)
                    s_busy[deck] = _call;
                deck.Busy = true;
                _held.Add(deck);
            }
            else if (!ReferenceEquals(deck, _lastHeld) || _lastHeldBy != _call)
            {
                long holder;
                lock (s_busy)
                    s_busy.TryGetValue(deck, out holder);
                if (holder != _call)
                {
                    if (adds && _reads)
                        return;
                    throw Busy(deck);
                }
            }
            _lastHeld = deck;
            _lastHeldBy = _call;
        }

        /// <summary>The refusal of a write to a deck another call holds busy (Hold).</summary>
        private static InvalidOperationException Busy(StandInObject deck) => new(
            $"This {deck.GetType().Name} is busy: a call that has written it has not ended yet (a save, an open or another call " +
            "waiting in Python code, on this thread or another), and nothing else may write it until that call ends.");

        /// <summary>Lets go of the decks held from `mark` on: the calls that held them have ended.</summary>
        private void Release(int mark)
        {
            int count = _held.Count;
            if (count == mark)
                return;
            lock (s_busy)
            {
                for (int k = mark; k < count; k++)
                {
                    s_busy.Remove(_held[k]);
                    _held[k].Busy = false;
                }
            }
            _held.RemoveRange(mark, count - mark);
            _lastHeld = null;
            if (mark == 0 && _held.Capacity > 64)
                _held.Capacity = 64;
        }

        /// <summary>Whether a write to `target` is noted (For).</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool Notes(StandInObject target) => For(target) != null;

        /// <summary>Whether a write that adds what `target`'s store lacks is noted (For, Hold).</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool NotesAdding(StandInObject target) => For(target, adds: true) != null;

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

        /// <summary>A store's write (PropertyStore.Undo reads `before` and `value`), to `holder`'s store, which Notes has held.</summary>
        internal static void Store(StandInObject holder, object? before, int value) =>
            t_log!._steps.Add(new Step(Kind.Store, holder, before, value));

        /// <summary>An item list's write (ItemList.Undo reads `before` and `value`), which Notes has held.</summary>
        internal static void Items(ItemList list, object? before, int value) =>
            t_log!._steps.Add(new Step(Kind.Items, list, before, value));

        /// <summary>
        /// `target` is given the owner `after`; `before` was its owner. Both
        /// decks are held, and `target` itself, which this call's undo gives
        /// its owner back: no other call may take it while it is on its own.
        /// </summary>
        internal static void Owner(StandInObject target, StandInObject? before, StandInObject? after)
        {
            if (For(target) is UndoLog log)
            {
                log.Hold(target, adds: false);
                if (after != null)
                    log.Hold(after.Top, adds: false);
                log._steps.Add(new Step(Kind.Owner, target, before, 0));
            }
        }

        /// <summary>`target` is given another looseness; `before` was its looseness.</summary>
        internal static void Loose(StandInObject target, Looseness before)
        {
            if (For(target) is UndoLog log)
            {
                log.Hold(target, adds: false);
                log._steps.Add(new Step(Kind.Loose, target, null, (int)before));
            }
        }

        /// <summary>
        /// The referrers of `target` are about to change (References): kept
        /// as they are once per call, a list of them by its count, since
        /// what a call does to a list in place is to add to its end, but for
        /// a removal (RemoveReferrers).
        /// </summary>
        internal static void Referrers(StandInObject target)
        {
            if (For(target) is UndoLog log && log._referrersKept.Add(target))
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
            if (For(target) is not UndoLog log)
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
        /// its store and items: `undo` undoes it. Nothing is noted outside an
        /// entry call, or for a holder made during it. `adds` tells a write
        /// that only adds (a counter's next number: Hold), whose undo leaves
        /// what other calls added since.
        /// </summary>
        internal static void Note(StandInObject holder, Action undo, bool adds = false)
        {
            if (For(holder, adds) is UndoLog log)
                log._steps.Add(new Step(Kind.Action, undo, null, 0));
        }

        /// <summary>Whether a write of state `holder` keeps outside its store and items is noted (for a caller that makes its Note's undo only then).</summary>
        internal static bool NotesStateOf(StandInObject holder, bool adds = false) => For(holder, adds) != null;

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

        /// <summary>
        /// Forgets the steps from `mark` on: the call that noted them has
        /// ended, and they are no other call's to undo. The outermost call
        /// (`outermost`) also gives back the room a call that noted much
        /// took, whether it returned or was undone.
        /// </summary>
        private void ForgetFrom(int mark, bool outermost)
        {
            int count = _steps.Count;
            if (mark == 0)
            {
                _steps.Clear();
                if (_referrersKept.Count > 1024)
                    _referrersKept = new(ReferenceEqualityComparer.Instance);
                else
                    _referrersKept.Clear();
            }
            else if (count > mark)
            {
                for (int at = mark; at < count; at++)
                {
                    if (_steps[at].Kind == Kind.Referrers)
                        _referrersKept.Remove((StandInObject)_steps[at].Target);
                }
                _steps.RemoveRange(mark, count - mark);
            }
            if (outermost && _steps.Capacity > 1024)
                _steps.Capacity = 1024;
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
