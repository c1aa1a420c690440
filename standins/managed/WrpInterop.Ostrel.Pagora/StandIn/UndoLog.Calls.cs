using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The entry calls under way on each thread: every entry call (the
    /// generated entry points, StandInEntry, and the list and collection
    /// adapters) runs in Run, which numbers it, undoes what it wrote when it
    /// ends by an exception (Call.Fail) and lets its busy marks go however it
    /// ends (UndoLog.Busy). An entry whose arguments are read from a Python
    /// object begins its call before the read (Begin), so that the read is
    /// part of the call and holds nothing (ReadArgument); what is on a deck
    /// for its close is asked here (CallsOn), and what the close leaves is
    /// no call's write (NoCallWrites).
    /// </summary>
    internal sealed partial class UndoLog
    {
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

        /// <summary>The number of the latest entry call, on any thread (ClosedDecks: what was under way at a close).</summary>
        internal static long Latest => s_calls;

        /// <summary>Every thread's log, weakly (CallsOn, the busy text's holder).</summary>
        private static readonly List<WeakReference<UndoLog>> s_logs = new();

        /// <summary>
        /// Each entry call under way on this thread, the outermost first: the
        /// name Python called its member by (the busy text), where what it
        /// was given starts among `_given`, and the deck it saves. The calls
        /// under way are those `_depth` counts.
        /// </summary>
        private CallSlot[] _calls = new CallSlot[4];
        private int _depth;

        /// <summary>
        /// What the calls under way on this thread were given, the outermost
        /// call's first: each call's receiver and object arguments, as the
        /// entry resolves them in its own call (Given); what a call is on
        /// (CallsOn). The first `_givenCount`.
        /// </summary>
        private Slot[] _given = new Slot[8];
        private int _givenCount;

        private struct CallSlot
        {
            public string? Member;
            public int GivenFrom;

            /// <summary>The deck the call holds as a save (SaveItsReceiver), until it ends.</summary>
            public StandInObject? Saved;
        }

        /// <summary>The number of the innermost entry call under way on the log's thread; 0 outside any.</summary>
        private long _call;

        /// <summary>
        /// The number what the innermost call makes bears (StandInObject.BornIn,
        /// Now): its own number, or for a call begun before its arguments were
        /// read (Begin), a number taken when its work takes it over, so that
        /// what the entries the read called made counts as theirs, and the
        /// work's writes to it are noted for its undo. 0 outside any call.
        /// </summary>
        private long _born;

        /// <summary>
        /// Whether what the innermost call writes now is upkeep (Upkeep): a
        /// getter's whole call, a first read's child or identifier, what a
        /// save writes for itself. Upkeep is noted like any write, but holds
        /// no deck and is never refused.
        /// </summary>
        private bool _upkeep;

        /// <summary>
        /// The calls begun before their entries' arguments were read (Begin),
        /// the innermost last, and the depth of the one whose entry's work
        /// takes it over next (Open), 0 while none waits for its work: none
        /// while its arguments are read, so that an entry the read calls opens
        /// a call of its own.
        /// </summary>
        private Call[] _begun = new Call[2];
        private int _begunCount;
        private int _takenOverAt;

        /// <summary>
        /// Whether an entry call under way, on any thread, is on `deck`: its
        /// receiver or one of its object arguments lies in the deck (Given).
        /// The bridge lets no other Python code run during a managed call but
        /// while the call waits in Python code (a save's stream write, an
        /// open's readinto, a callback, a Python sequence's item, which the
        /// entry reads in its own call: Begin), so those are the calls that
        /// another thread, or Python code a call runs, finds under way;
        /// whatever that code reads or writes meanwhile runs in calls of its
        /// own and changes what no call under way is on. A deck's close waits
        /// for the calls on it alone (ClosedDecks), and whatever waits on
        /// other decks costs it nothing.
        /// </summary>
        internal static bool CallsOn(StandInObject deck)
        {
            lock (s_logs)
            {
                foreach (WeakReference<UndoLog> each in s_logs)
                {
                    if (each.TryGetTarget(out UndoLog? log) && log.GivenIn(deck, 0))
                        return true;
                }
            }
            return false;
        }

        /// <summary>Whether something a call under way on this log's thread was given, from `from` on among `_given`, lies in `deck`.</summary>
        private bool GivenIn(StandInObject deck, int from)
        {
            for (int k = _givenCount - 1; k >= from; k--)
            {
                if (ReferenceEquals(_given[k].Object!.Top, deck))
                    return true;
            }
            return false;
        }

        /// <summary>
        /// Whether the innermost entry call under way on this thread is one
        /// numbered `closedAt` or before, on `deck` (CallsOn): a call under
        /// way when the deck was closed, which the close waits for
        /// (ClosedDecks), and which ends as it would have, its receiver and
        /// the objects of the deck answering it (StandInObject.ThrowIfDisposed).
        /// Every entry made since opens a call of its own, on this thread or
        /// another, and is refused: one numbered after the close, or a read,
        /// which is on nothing (BeginRead).
        /// </summary>
        internal static bool UnderWaySince(StandInObject deck, long closedAt) =>
            t_log is { _call: > 0 } log && log._call <= closedAt && log.GivenIn(deck, log._calls[log._depth - 1].GivenFrom);

        /// <summary>
        /// The innermost entry call under way on this thread was given
        /// `value`, its receiver, an object argument or an object read from
        /// the items of a sequence argument (Handles.Receiver, Handles.Given):
        /// it is on the value's deck until it ends
        /// (CallsOn), but for a read, which is given nothing (BeginRead).
        /// Every entry resolves what it was given in its own call,
        /// opened (Run) or begun (Begin) before, so that nothing an entry
        /// resolves changes what another call is on.
        /// </summary>
        internal static void Given(object? value)
        {
            if (value is StandInObject given && t_log is { _depth: > 0 } log && log._calls[log._depth - 1].Member != null)
                log.NoteGiven(given);
        }

        /// <summary>The innermost call under way on this log's thread was given `given` (Given).</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private void NoteGiven(StandInObject given)
        {
            if (_givenCount == _given.Length)
                Array.Resize(ref _given, 2 * _givenCount);
            _given[_givenCount++].Object = given;
        }

        /// <summary>Whether an entry call is under way on this thread, a read among them.</summary>
        internal static bool CallUnderWay => t_log is { _depth: > 0 };

        /// <summary>
        /// The number of the innermost entry call under way on this thread,
        /// else that of the latest on any: what an object made now bears
        /// (StandInObject.BornIn), so that no call under way on this thread
        /// notes a write to it, and every later call does.
        /// </summary>
        internal static long Now => t_log is { _born: > 0 } log ? log._born : Latest;

        /// <summary>What this thread's log keeps (Testing/UndoLogFixture): the steps noted, the room for them, the decks held.</summary>
        internal static (int Steps, int Room, int Held) Kept =>
            t_log is UndoLog log ? (log._stepCount, log._steps.Length, log._heldCount) : (0, 0, 0);

        /// <summary>The body of an entry call, given its state by reference (Run).</summary>
        internal delegate TResult Body<TState, TResult>(ref TState state) where TState : allows ref struct;

        /// <summary>The body of an entry call that gives nothing back (Run).</summary>
        internal delegate void Work<TState>(ref TState state) where TState : allows ref struct;

        /// <summary>
        /// Runs `body` as an entry call of the member Python calls `member`:
        /// it opens a call on the thread's log (or takes over the one the
        /// entry began before its arguments were read, Begin), undoes what the
        /// body wrote when it ends by an exception (which goes on), and closes
        /// the call however it ends. Every entry point runs its work here;
        /// `body` is a static lambda, so a call allocates nothing. A read runs
        /// in a reading call instead (BeginRead).
        /// </summary>
        internal static TResult Run<TState, TResult>(string member, ref TState state, Body<TState, TResult> body)
            where TState : allows ref struct
        {
            Call call = Open(member);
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

        /// <summary>
        /// Begins a reading entry call on this thread (an item read, an
        /// iteration step, a search, a getter), which notes one thing: a call
        /// of its own under way, given nothing (Given). A read holds no deck
        /// and saves none, so it names no member for a busy text and has
        /// neither to let go; and it is on nothing,
        /// so it is a new entry wherever it was made from: a closed deck
        /// refuses it everything (UnderWaySince), and Python code it runs (a
        /// generic wrapper's Python-backed items) makes calls of its own
        /// (CallUnderWay), whose writes stay when the read fails. It takes no
        /// number: what it writes is upkeep (Upkeep), noted and undone when
        /// it fails only within a call it was made from, and forgotten as
        /// that call's are; a child a first read adds is what any read would
        /// add. The entry ends it (Reading.End, or Reading.Fail when its work
        /// threw) before it answers; it is written out where each entry
        /// reads, the thread's log found once.
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static Reading BeginRead()
        {
            UndoLog log = t_log ?? MakeLog();
            var call = new Call(log);
            if (log._depth == log._calls.Length)
                Array.Resize(ref log._calls, 2 * log._depth);
            log._calls[log._depth++].GivenFrom = log._givenCount; // no member, no save, nothing given
            log._upkeep = true;
            return new Reading(call);
        }

        /// <summary>
        /// Runs `body` as a reading entry call (BeginRead), for a read whose
        /// receiver another part resolves (Handles.Receiver): it undoes what
        /// the body wrote when it ends by an exception, which goes on.
        /// </summary>
        internal static TResult Read<TState, TResult>(ref TState state, Body<TState, TResult> body)
            where TState : allows ref struct
        {
            Reading read = BeginRead();
            TResult result;
            try
            {
                result = body(ref state);
            }
            catch
            {
                read.Fail();
                throw;
            }
            read.End();
            return result;
        }

        /// <summary>A reading entry call under way on this thread (BeginRead).</summary>
        internal readonly struct Reading
        {
            private readonly Call _call;

            internal Reading(Call call) => _call = call;

            /// <summary>
            /// The object behind `handle`, which the read acts on, resolved
            /// as Handles.Receiver resolves it, given to nothing (BeginRead).
            /// </summary>
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public object Receiver(IntPtr handle) => Handles.Taken(Handles.Require(handle));

            /// <summary>Ends the read, which did its work.</summary>
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void End() => _call.EndRead();

            /// <summary>Ends a read whose work threw: what it wrote is undone (Call.Fail).</summary>
            public void Fail() => _call.Fail();
        }

        /// <inheritdoc cref="Run{TState, TResult}(string, ref TState, Body{TState, TResult})"/>
        internal static void Run<TState>(string member, ref TState state, Work<TState> body) where TState : allows ref struct
        {
            Call call = Open(member);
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
        /// Makes what this thread writes, until the scope is disposed, no
        /// call's write: no call under way notes it, holds a deck for it, or
        /// is refused it, as with no call under way. What a close leaves is
        /// no call's to undo or to hold (ClosedDecks: the one writer that
        /// opens the scope).
        /// </summary>
        internal static NoCallScope NoCallWrites() => new(t_log);

        /// <summary>The scope of NoCallWrites.</summary>
        internal readonly ref struct NoCallScope
        {
            private readonly UndoLog? _log;
            private readonly long _call;
            private readonly long _born;

            internal NoCallScope(UndoLog? log)
            {
                _log = log;
                if (log != null)
                {
                    (_call, _born) = (log._call, log._born);
                    log._call = log._born = 0; // as an undo writes (Call.Fail)
                }
            }

            public void Dispose()
            {
                if (_log != null)
                    (_log._call, _log._born) = (_call, _born);
            }
        }

        /// <summary>
        /// Begins the call of an entry of the member Python calls `member`
        /// before its arguments are read from Python objects (StandInEntry.Begin):
        /// the reads run in it (ReadArgument), and the entry's work takes it
        /// over (Run); the entry ends it if it fails before its work begins
        /// (EndBegun). The entry then resolves its receiver and arguments in
        /// it (Given) and, for a save, takes the save's mark (SaveItsReceiver).
        /// </summary>
        internal static void Begin(string member)
        {
            Call call = Open(member);
            UndoLog log = t_log!;
            if (log._begunCount == log._begun.Length)
                Array.Resize(ref log._begun, 2 * log._begunCount);
            log._begun[log._begunCount++] = call;
            log._takenOverAt = log._depth;
        }

        /// <summary>
        /// Ends the call begun for an entry that failed before its work began
        /// (StandInWrapper.Fail): it wrote nothing itself, and what the entries
        /// its arguments' read called wrote is theirs.
        /// </summary>
        internal static void EndBegun()
        {
            if (t_log is { _takenOverAt: > 0 } log && log._takenOverAt == log._depth)
                log.TakeOver().Close();
        }

        /// <summary>The call begun for the entry whose work starts now (Begin), off the stack of begun calls.</summary>
        private Call TakeOver()
        {
            _takenOverAt = 0;
            _born = ++s_calls; // what the read's entries made is theirs (Now)
            Call call = _begun[--_begunCount];
            _begun[_begunCount] = default;
            return call;
        }

        /// <summary>
        /// Runs `read`, which reads an argument of an entry from a Python
        /// object's items before the entry's work (a Python sequence's items,
        /// GenericArguments), in the entry's call, begun for it (Begin). The
        /// read holds no deck: a read, write or save that the items' code, or
        /// another thread meanwhile, makes of any deck, the receiver's too, is
        /// taken as it would be with no call under way, each entry it calls a
        /// call of its own, and the entry's work then meets the deck as it
        /// stands. Each object of the API read from the items is given to the
        /// call as an object argument is (Handles.Given), as it is read: the
        /// call is on its deck from then on, so that a close of that deck the
        /// rest of the read makes waits for the call (ClosedDecks). A save
        /// holds its deck as a save from its call's start (SaveItsReceiver),
        /// so that a write to it is refused meanwhile.
        /// An argument read outside a begun call (a test fixture's) is read
        /// in a call of its own, which holds nothing either.
        /// </summary>
        internal static TResult ReadArgument<TState, TResult>(ref TState state, Body<TState, TResult> read)
            where TState : allows ref struct
        {
            if (t_log is not { _takenOverAt: > 0 } log || log._takenOverAt != log._depth)
            {
                Call own = Open("");
                try
                {
                    return read(ref state);
                }
                finally
                {
                    own.Close();
                }
            }
            int begun = log._takenOverAt;
            log._takenOverAt = 0; // an entry the items' code calls opens a call of its own
            try
            {
                return read(ref state);
            }
            finally
            {
                log._takenOverAt = begun;
            }
        }

        /// <summary>One entry call: its thread's log, where its writes and its busy decks start there, and the call it runs in (0: none).</summary>
        internal readonly struct Call
        {
            private readonly UndoLog _log;
            private readonly int _mark;
            private readonly int _heldMark;
            private readonly long _outer;
            private readonly long _outerBorn;
            private readonly bool _outerUpkeep;

            /// <summary>The log of the call's thread.</summary>
            internal UndoLog Log => _log;

            internal Call(UndoLog log)
            {
                _log = log;
                _mark = log._stepCount;
                _heldMark = log._heldCount;
                _outer = log._call;
                _outerBorn = log._born;
                _outerUpkeep = log._upkeep;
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
                        _log._call = _log._born = 0; // the undo writes through the same members, which note nothing of it
                        _log.UndoTo(_mark);
                    }
                }
                finally
                {
                    Close();
                }
            }

            /// <summary>
            /// Ends a reading call (BeginRead), which held, saved and was
            /// given nothing, and on which no close waits: what it noted goes,
            /// as Close lets it go.
            /// </summary>
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void EndRead()
            {
                _log._call = _outer;
                _log._born = _outerBorn;
                _log._upkeep = _outerUpkeep;
                if (_log._stepCount > _mark || _outer == 0 && _log._steps.Length > 1024)
                    _log.ForgetFrom(_mark, _outer == 0);
                _log._calls[--_log._depth] = default;
            }

            /// <summary>
            /// Ends the call: what it noted goes (an inner call's too, so that
            /// the call it runs in, failing, leaves it as it returned), and so
            /// does the busy mark of the decks it held and saved; a deck closed
            /// meanwhile that no call under way is on any more lets go then
            /// (ClosedDecks.CallEnded).
            /// </summary>
            public void Close()
            {
                _log._call = _outer;
                _log._born = _outerBorn;
                _log._upkeep = _outerUpkeep;
                if (_log._stepCount > _mark || _outer == 0 && _log._steps.Length > 1024)
                    _log.ForgetFrom(_mark, _outer == 0);
                if (_log._heldCount > _heldMark)
                    _log.Release(_heldMark);
                if (_log._calls[_log._depth - 1].Saved is StandInObject saved)
                    _log.SaveEnded(saved);
                _log.Forget(--_log._depth);
                ClosedDecks.CallEnded();
            }
        }

        /// <summary>
        /// Begins an entry call of the member Python calls `member` on this
        /// thread (Call.Close ends it, Call.Fail undoes it first and ends it),
        /// or takes over the one begun for it (Begin).
        /// </summary>
        private static Call Open(string member)
        {
            UndoLog log = t_log ?? MakeLog();
            if (log._takenOverAt == log._depth && log._takenOverAt > 0)
                return log.TakeOver();
            var call = new Call(log);
            log._call = log._born = ++s_calls;
            if (log._depth == log._calls.Length)
                Array.Resize(ref log._calls, 2 * log._depth);
            log._calls[log._depth++] = new CallSlot { Member = member, GivenFrom = log._givenCount };
            log._upkeep = false;
            return call;
        }

        /// <summary>Forgets the call at `depth`, which has ended, and what it was given.</summary>
        private void Forget(int depth)
        {
            int from = _calls[depth].GivenFrom;
            for (int k = from; k < _givenCount; k++)
                _given[k] = default;
            _givenCount = from;
            _calls[depth] = default;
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
    }
}
