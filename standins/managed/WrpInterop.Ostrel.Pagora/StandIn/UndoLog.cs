using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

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
    /// reverse, every write the call made (Call.Fail) when it ends by an
    /// exception, then lets the exception go on; but a plain value's set
    /// outside any other call, one write that nothing fails after, which
    /// StandInEntry.Set makes on its own once RefuseIfBusy has let it.
    ///
    /// A call that returned keeps what it wrote, whoever made it: an entry
    /// called while another runs (a Python stream, callback or iterator
    /// calling back in) takes a mark in the same log, undoes only what it
    /// wrote itself, and its notes go when it returns; and a deck a call has
    /// written is busy until that call ends (Hold), as is a deck under a save
    /// until the save ends (Saving), so that no other call, on this thread or
    /// another (which runs while a call waits in Python code), writes it in
    /// between. A read, and what it adds for its own upkeep (Upkeep), holds
    /// nothing and is never refused.
    ///
    /// The writes are noted where every write passes, whatever member makes
    /// it: a property store's entries (PropertyStore), an item list's items
    /// (ItemList), an object's owner and looseness (StandInObject), the
    /// referrers a removal changes (References), and state a hand-written
    /// part keeps outside those (Note: a deck's identifier counters, a
    /// signature's signings). Nothing is noted of an object made during the
    /// call itself (StandInObject.BornIn): no object made before the call
    /// holds it once the call is undone, so a document read by one call notes
    /// nothing of the objects it makes. Whether a write is noted costs one
    /// read of a field every thread shares for an object made during the
    /// latest call; any other is noted after one read of its deck's busy
    /// mark, which names the call when it holds the deck already. What is
    /// derived from the noted state and checks it again (an object's top
    /// owner, a list's counts and media index) is not noted.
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
        /// The number given to the latest entry call, on any thread (Latest
        /// reads it). Entry calls run on the thread that holds Python's GIL,
        /// which the bridge keeps for the whole of a call: two calls take
        /// turns (one waits in Python code while another runs) but never run
        /// at once, so a call's number is taken, and a deck's busy mark read
        /// and set (Hold, Release), without an atomic instruction.
        /// </summary>
        private static long s_calls;

        private static long Latest => s_calls;

        /// <summary>Every thread's log, weakly (CallsOn).</summary>
        private static readonly List<WeakReference<UndoLog>> s_logs = new();

        /// <summary>
        /// The receiver of each entry call under way on this thread, the
        /// outermost first, while the call has one that is a stand-in object
        /// (Handles.Receiver): what the call is on (CallsOn). The calls under
        /// way are those `_depth` counts.
        /// </summary>
        private Slot[] _on = new Slot[4];
        private int _depth;

        /// <summary>
        /// Whether an entry call under way, on any thread, is on `deck`: its
        /// receiver lies in the deck, or it holds the deck busy (Hold), or it
        /// saves the deck (Saving). The bridge lets no other Python code run
        /// during a managed call but while the call waits in Python code (a
        /// save's stream write, an open's readinto, a callback, a Python
        /// sequence's item), so those are the calls that another thread, or
        /// Python code a call runs, finds under way: a deck's close waits for
        /// the calls on it alone (ClosedDecks), and whatever waits on other
        /// decks costs it nothing.
        /// </summary>
        internal static bool CallsOn(StandInObject deck)
        {
            if (deck.BusyMark != 0)
                return true;
            lock (s_logs)
            {
                foreach (WeakReference<UndoLog> each in s_logs)
                {
                    if (!each.TryGetTarget(out UndoLog? log))
                        continue;
                    for (int k = 0; k < log._depth; k++)
                    {
                        if (log._on[k].Object is StandInObject on && ReferenceEquals(on.Top, deck))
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
                log._on[log._depth - 1].Object = on;
        }

        /// <summary>Whether an entry call is under way on this thread.</summary>
        internal static bool CallUnderWay => t_log is { _depth: > 0 };

        /// <summary>The number of the innermost entry call under way on the log's thread; 0 outside any.</summary>
        private long _call;

        /// <summary>
        /// Whether what the innermost call writes now is upkeep (Upkeep): a
        /// getter's whole call, a first read's child or identifier, what a
        /// save writes for itself. Upkeep is noted like any write, but holds
        /// no deck and is never refused.
        /// </summary>
        private bool _upkeep;

        /// <summary>The writes noted by the calls under way on this thread, in order: the first `_stepCount`.</summary>
        private Step[] _steps = new Step[16];

        private int _stepCount;

        /// <summary>The decks the calls under way on this thread hold busy, in the order they took them.</summary>
        private Slot[] _held = new Slot[4];

        private int _heldCount;

        /// <summary>
        /// The number of the innermost entry call under way on this thread,
        /// else that of the latest on any: what an object made now bears
        /// (StandInObject.BornIn), so that no call under way on this thread
        /// notes a write to it, and every later call does.
        /// </summary>
        internal static long Now => t_log is { _call: > 0 } log ? log._call : Latest;

        /// <summary>What this thread's log keeps (Testing/UndoLogFixture): the steps noted, the room for them, the decks held.</summary>
        internal static (int Steps, int Room, int Held) Kept =>
            t_log is UndoLog log ? (log._stepCount, log._steps.Length, log._heldCount) : (0, 0, 0);

        /// <summary>The body of an entry call, given its state by reference (Run).</summary>
        internal delegate TResult Body<TState, TResult>(ref TState state) where TState : allows ref struct;

        /// <summary>The body of an entry call that gives nothing back (Run).</summary>
        internal delegate void Work<TState>(ref TState state) where TState : allows ref struct;

        /// <summary>
        /// Runs `body` as an entry call: it opens a call on the thread's log,
        /// undoes what the body wrote when it ends by an exception (which
        /// goes on), and closes the call however it ends. Every entry point
        /// runs its work here; `body` is a static lambda, so a call allocates
        /// nothing. What a call that `reads` (a property's getter) writes is
        /// upkeep (Upkeep): it may add a child or an identifier to a deck
        /// another call holds busy, and is never refused.
        /// </summary>
        internal static TResult Run<TState, TResult>(ref TState state, Body<TState, TResult> body, bool reads = false)
            where TState : allows ref struct
        {
            Call call = Open(reads);
            TResult result;
            try
            {
                result = body(ref state);
            }
            catch
            {
                call.Fail();
                throw;
            }
            call.Close();
            return result;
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
                call.Fail();
                throw;
            }
            call.Close();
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
                    if (on.Top.BusyMark == 0)
                        t_log!.Hold(on.Top);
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
            private readonly bool _outerUpkeep;

            internal Call(UndoLog log, long outer, bool outerUpkeep)
            {
                _log = log;
                _mark = log._stepCount;
                _heldMark = log._heldCount;
                _outer = outer;
                _outerUpkeep = outerUpkeep;
            }

            /// <summary>
            /// Ends a call that failed: undoes, in reverse, every write noted
            /// since it began, then closes it, however the undo ends.
            /// </summary>
            public void Fail()
            {
                try
                {
                    if (!s_undoesNothing)
                    {
                        _log._call = 0; // the undo writes through the same members, which note nothing of it
                        _log.UndoTo(_mark);
                    }
                }
                finally
                {
                    Close();
                }
            }

            /// <summary>
            /// Ends the call: what it noted goes (an inner call's too, so that
            /// the call it runs in, failing, leaves it as it returned), and so
            /// does the busy mark of the decks it held; a deck closed
            /// meanwhile that no call under way is on any more lets go then
            /// (ClosedDecks.CallEnded).
            /// </summary>
            public void Close()
            {
                _log._call = _outer;
                _log._upkeep = _outerUpkeep;
                if (_log._stepCount > _mark || _outer == 0 && _log._steps.Length > 1024)
                    _log.ForgetFrom(_mark, _outer == 0);
                if (_log._heldCount > _heldMark)
                    _log.Release(_heldMark);
                _log._on[--_log._depth].Object = null;
                ClosedDecks.CallEnded();
            }
        }

        /// <summary>Begins an entry call on this thread (Call.Close ends it, Call.Fail undoes it first and ends it).</summary>
        private static Call Open(bool reads)
        {
            UndoLog log = t_log ?? MakeLog();
            var call = new Call(log, log._call, log._upkeep);
            log._call = ++s_calls;
            if (log._depth == log._on.Length)
                Array.Resize(ref log._on, 2 * log._depth);
            log._depth++;
            log._upkeep = reads;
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
        /// have met it. Any other write first holds its deck for the call
        /// (Hold), which refuses it when another call holds the deck busy,
        /// but for upkeep (Upkeep), which holds nothing.
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static UndoLog? For(StandInObject target) =>
            target.BornIn < Latest ? Ask(target) : null;

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static UndoLog? Ask(StandInObject target)
        {
            if (t_log is not { _call: > 0 } log)
                return null; // outside any entry call, or an undo under way
            if (!log._upkeep)
            {
                StandInObject deck = target.Top;
                if (deck.BusyMark != log._call) // else held by this call already
                    log.Hold(deck);
            }
            return target.BornIn < log._call ? log : null;
        }

        /// <summary>
        /// Holds `deck` (an object's topmost owner, or an object on its own)
        /// busy for the innermost call under way on this thread, until that
        /// call ends: the deck's busy mark (StandInObject.BusyMark) names the
        /// call. A write to it from any other call (another thread's, or one
        /// nested in this one), or while a save of it is under way (Saving),
        /// is refused before it changes anything, so that this call's undo
        /// never meets another's writes, and another's never this one's. The
        /// deck the call holds already is told by one read of the mark, and a
        /// free one is taken by one write of it, without a lock (s_calls).
        /// </summary>
        private void Hold(StandInObject deck)
        {
            long mark = deck.BusyMark;
            if (mark == _call)
                return;
            if (mark != 0)
                throw Busy(deck, Holds(deck));
            deck.BusyMark = _call;
            if (_heldCount == _held.Length)
                Array.Resize(ref _held, 2 * _heldCount);
            _held[_heldCount++].Object = deck;
        }

        /// <summary>
        /// The refusal of a write to a deck another call holds busy (Hold), or
        /// of a save of one (Saving): it names what holds the deck and says
        /// what to do.
        /// </summary>
        private static InvalidOperationException Busy(StandInObject deck, bool heldOnThisThread)
        {
            long mark = deck.BusyMark;
            string why = mark < 0
                ? "a save of it is under way (its stream, callback or slide sequence runs Python code, on this thread or " +
                  "another), and nothing may write it until the save has ended. Make the write once the save has " +
                  "returned, or write to another deck; reads and other saves of it go on meanwhile."
                : $"call {mark} {(heldOnThisThread ? "on this thread, which runs this one from Python code (a stream, a callback or an iterator)," : "on another thread, which waits in Python code,")} " +
                  "has written it and has not ended, and nothing else may write or save it until that call ends. Make " +
                  "the write once that call has returned, or write to another deck; reads of it go on meanwhile.";
            return new InvalidOperationException($"This {deck.GetType().Name} is busy: {why}");
        }

        /// <summary>Whether a call under way on this thread holds `deck` busy.</summary>
        private bool Holds(StandInObject deck)
        {
            for (int k = 0; k < _heldCount; k++)
            {
                if (ReferenceEquals(_held[k].Object, deck))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Refuses a write made outside any entry call on this thread (a plain
        /// value's set, StandInEntry.Set) to `target` when its deck is busy, as
        /// Hold refuses one in a call: another thread's call holds it, or a
        /// save of it is under way.
        /// </summary>
        internal static void RefuseIfBusy(StandInObject target)
        {
            StandInObject deck = target.Top;
            if (deck.BusyMark != 0)
                throw Busy(deck, heldOnThisThread: false);
        }

        /// <summary>Lets go of the decks held from `mark` on: the calls that held them have ended.</summary>
        private void Release(int mark)
        {
            for (int k = mark; k < _heldCount; k++)
            {
                _held[k].Object!.BusyMark = 0;
                _held[k].Object = null;
            }
            _heldCount = mark;
            if (mark == 0 && _held.Length > 64)
                _held = new Slot[64];
        }

        /// <summary>
        /// Marks `deck` as under a save until the mark is disposed: reads and
        /// other saves of it go on, each on its own mark (a save from the
        /// stream of another, an autosave on another thread beside the user's
        /// own), and a write to it from any call is refused (Hold). What the
        /// save writes for itself (the slide count of its document
        /// properties, a signature's signing) it writes as upkeep (Upkeep). A
        /// deck another call has written is refused its save, since the save
        /// would write what that call's undo may take back; one the saving
        /// call itself has written saves as written.
        /// </summary>
        internal static SaveMark Saving(StandInObject deck)
        {
            UndoLog log = t_log ?? MakeLog();
            long mark = deck.BusyMark;
            if (mark > 0)
            {
                if (mark == log._call)
                    return default;
                throw Busy(deck, log.Holds(deck));
            }
            deck.BusyMark = mark - 1;
            return new SaveMark(deck);
        }

        /// <summary>A save's mark on its deck (Saving), gone when disposed.</summary>
        internal readonly ref struct SaveMark
        {
            private readonly StandInObject? _deck;

            internal SaveMark(StandInObject deck) => _deck = deck;

            public void Dispose()
            {
                if (_deck != null)
                    _deck.BusyMark++;
            }
        }

        /// <summary>
        /// Makes what the innermost call under way on this thread writes,
        /// until the scope is disposed, upkeep: a child made on a first read
        /// and the identifier it takes, what a save writes for itself. Upkeep
        /// is noted, so that a failed call's undo takes back what it added,
        /// but holds no deck and is never refused: it is what any read of the
        /// deck would add, or what any save of it writes.
        /// </summary>
        internal static UpkeepScope Upkeep() => new(t_log);

        /// <summary>The scope of Upkeep.</summary>
        internal readonly ref struct UpkeepScope
        {
            private readonly UndoLog? _log;
            private readonly bool _was;

            internal UpkeepScope(UndoLog? log)
            {
                _log = log;
                if (log != null)
                {
                    _was = log._upkeep;
                    log._upkeep = true;
                }
            }

            public void Dispose()
            {
                if (_log != null)
                    _log._upkeep = _was;
            }
        }

        /// <summary>
        /// The log that notes a write to `target` (For), asked before the
        /// write, since it refuses one to a deck another call holds busy; the
        /// store or list that writes notes on it (Store, Items), so that a
        /// write finds the thread's log once.
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static UndoLog? Noter(StandInObject target) => For(target);

        private enum Kind : byte
        {
            Store,
            Items,
            Owner,
            Loose,
            ReferrerAdded,
            ReferrersGone,
            Action,
        }

        /// <summary>An object in an array of the log's own: a struct, so that a store into the array checks no type.</summary>
        private struct Slot
        {
            public StandInObject? Object;
        }

        /// <summary>One write: what it wrote to and what undoes it.</summary>
        private readonly record struct Step(Kind Kind, object Target, object? Before, int Value);

        /// <summary>A store's write (PropertyStore.Undo reads `before` and `value`), to `holder`'s store, which Noter has held.</summary>
        internal void Store(StandInObject holder, object? before, int value) =>
            Add(new Step(Kind.Store, holder, before, value));

        /// <summary>An item list's write (ItemList.Undo reads `before` and `value`), which Noter has held.</summary>
        internal void Items(ItemList list, object? before, int value) =>
            Add(new Step(Kind.Items, list, before, value));

        /// <summary>
        /// `target` is given the owner `after`; `before` was its owner. Both
        /// decks are held, and `target` itself, which this call's undo gives
        /// its owner back: no other call may take it while it is on its own.
        /// </summary>
        internal static void Owner(StandInObject target, StandInObject? before, StandInObject? after)
        {
            if (For(target) is UndoLog log)
            {
                if (!log._upkeep)
                {
                    log.Hold(target);
                    if (after != null)
                        log.Hold(after.Top);
                }
                log.Add(new Step(Kind.Owner, target, before, 0));
            }
        }

        /// <summary>`target` is given another looseness; `before` was its looseness.</summary>
        internal static void Loose(StandInObject target, Looseness before)
        {
            if (For(target) is UndoLog log)
            {
                if (!log._upkeep)
                    log.Hold(target);
                log.Add(new Step(Kind.Loose, target, null, (int)before));
            }
        }

        /// <summary>
        /// `weak` was added to the referrers of `target` (References) by a
        /// write: the undo takes out that very reference, wherever it stands
        /// then, and leaves what other calls added meanwhile.
        /// </summary>
        internal static void ReferrerAdded(StandInObject target, WeakReference<StandInObject> weak)
        {
            if (For(target) is UndoLog log)
                log.Add(new Step(Kind.ReferrerAdded, target, weak, 0));
        }

        /// <summary>`weak`, the only referrer of `target`, is about to go (References): the undo puts it back.</summary>
        internal static void ReferrerGone(StandInObject target, WeakReference<StandInObject> weak)
        {
            if (For(target) is UndoLog log)
                log.Add(new Step(Kind.ReferrersGone, target, new List<(int, WeakReference<StandInObject>)>(1) { (0, weak) }, 0));
        }

        /// <summary>
        /// Removes from `list`, the referrers of `target`, those `match`
        /// finds, as List.RemoveAll does, noting each one removed with its
        /// place rather than the whole list (a shared item's may hold every
        /// slide's): the undo puts those very references back, each at its
        /// place as far as the list reaches then. Gives how many went.
        /// </summary>
        internal static int RemoveReferrers(StandInObject target, List<WeakReference<StandInObject>> list,
                                            Predicate<WeakReference<StandInObject>> match)
        {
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
            log.Add(new Step(Kind.ReferrersGone, target, removed, 0));
            return removed.Count;
        }

        /// <summary>
        /// A write to state that `holder`, or the deck it is, keeps outside
        /// its store and items: `undo` undoes it. Nothing is noted outside an
        /// entry call, or for a holder made during it.
        /// </summary>
        internal static void Note(StandInObject holder, Action undo)
        {
            if (For(holder) is UndoLog log)
                log.Add(new Step(Kind.Action, undo, null, 0));
        }

        /// <summary>Whether a write of state `holder` keeps outside its store and items is noted (for a caller that makes its Note's undo only then).</summary>
        internal static bool NotesStateOf(StandInObject holder) => For(holder) != null;

        private void UndoTo(int mark)
        {
            for (int at = _stepCount - 1; at >= mark; at--)
            {
                Step step = _steps[at];
                _steps[at] = default;
                _stepCount = at;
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
                    case Kind.ReferrerAdded:
                        References.TakeOut((StandInObject)step.Target, (WeakReference<StandInObject>)step.Before!);
                        break;
                    case Kind.ReferrersGone:
                        var gone = (List<(int Place, WeakReference<StandInObject> Referrer)>)step.Before!;
                        foreach ((int place, WeakReference<StandInObject> referrer) in gone)
                            References.PutBack((StandInObject)step.Target, referrer, place); // in the order of their places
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
            if (_stepCount == mark + 1)
                _steps[mark] = default; // a call's one write, the most common
            else
                Array.Clear(_steps, mark, _stepCount - mark);
            _stepCount = mark;
            if (outermost && _steps.Length > 1024)
                _steps = new Step[1024];
        }

        /// <summary>Notes one write.</summary>
        private void Add(in Step step)
        {
            if (_stepCount == _steps.Length)
                Array.Resize(ref _steps, 2 * _stepCount);
            _steps[_stepCount++] = step;
        }
    }
}
