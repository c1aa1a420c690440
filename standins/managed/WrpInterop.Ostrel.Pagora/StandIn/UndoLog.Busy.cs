using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The busy marks: a deck (an object's topmost owner, or an object on its
    /// own) that a call under way has written is busy until that call ends
    /// (Hold), and one under a save until the save ends (SaveItsReceiver),
    /// so that no other call, on this thread or another (which runs while a
    /// call waits in Python code), writes it in between, and no undo meets
    /// another call's writes. A read, and what it adds for its own upkeep (Upkeep),
    /// holds nothing and is never refused; a save refuses no save. The
    /// refusal names the holder by the member Python called (Busy).
    /// </summary>
    internal sealed partial class UndoLog
    {
        /// <summary>
        /// The decks the calls under way on this thread hold busy, in the
        /// order they took them, each with the name of the member whose call
        /// took it (the busy text).
        /// </summary>
        private Slot[] _held = new Slot[4];

        private int _heldCount;

        /// <summary>The saves under way on this thread, the innermost last: each one's deck and member (the busy text).</summary>
        private Slot[] _saves = new Slot[2];

        private int _saveCount;

        /// <summary>What a busy deck refused (the busy text's advice): a write, or a writer of its document.</summary>
        private enum Refused : byte
        {
            Write,
            Save,

            /// <summary>A copy read back from the deck's document: the AI agent's template copy.</summary>
            TemplateCopy,
        }

        /// <summary>The name Python called the innermost call under way on this thread by.</summary>
        private string? Member => _depth > 0 ? _calls[_depth - 1].Member : null;

        /// <summary>
        /// Holds `deck` (an object's topmost owner, or an object on its own)
        /// busy for the innermost call under way on this thread, until that
        /// call ends: the deck's busy mark (StandInObject.BusyMark) names the
        /// call. A write to it from any other call (another thread's, or one
        /// nested in this one), or while a save of it is under way
        /// (SaveItsReceiver), is refused before it changes anything, so that this call's undo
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
                throw Busy(deck, Refused.Write);
            deck.BusyMark = _call;
            if (_heldCount == _held.Length)
                Array.Resize(ref _held, 2 * _heldCount);
            _held[_heldCount++] = new Slot { Object = deck, Member = Member };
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
                throw Busy(deck, Refused.Write);
        }

        /// <summary>Lets go of the decks held from `mark` on: the calls that held them have ended.</summary>
        private void Release(int mark)
        {
            for (int k = mark; k < _heldCount; k++)
            {
                _held[k].Object!.BusyMark = 0;
                _held[k] = default;
            }
            _heldCount = mark;
            if (mark == 0 && _held.Length > 64)
                _held = new Slot[64];
        }

        /// <summary>
        /// Holds `deck`, the receiver of the innermost call under way on this
        /// thread, as a save until that call ends: the call is an entry of a
        /// method that saves its receiver (SavesItsReceiverAttribute), and a
        /// save from its start, before its slide numbers, stream or callback
        /// run any Python code (StandInEntry.Begin, or its work's start).
        /// Reads and other saves of the deck go on meanwhile, each on its own
        /// mark (a save from the stream of another, an autosave on another
        /// thread beside the user's own), and a write to it from any call is
        /// refused (Hold). What the save writes for itself (the slide count
        /// of its document properties, a signature's signing) it writes as
        /// upkeep (Upkeep). A deck another call has written is refused its
        /// save (WrittenBy); one the saving call itself has written saves as
        /// written.
        /// </summary>
        internal static void SaveItsReceiver(StandInObject deck)
        {
            UndoLog log = t_log!;
            ref CallSlot call = ref log._calls[log._depth - 1];
            if (call.Saved == null && log.StartSave(deck))
                call.Saved = deck;
        }

        /// <summary>
        /// The AI agent's copy of `deck`, its template, read back from the
        /// deck's document (PresentationSaver.Document), is about to be
        /// written: refused as a save is when another call has written the
        /// deck (WrittenBy), with its own advice. It runs no Python code as
        /// it writes, so it holds no save's mark: one under a save is copied
        /// beside it, as two saves write it.
        /// </summary>
        internal static void CopyTemplate(StandInObject deck) => WrittenBy(t_log?._call ?? 0, deck, Refused.TemplateCopy);

        /// <summary>
        /// The one decision every writer of `deck` as a document asks (a save
        /// as it starts, StartSave; the agent's template copy, CopyTemplate):
        /// whether `call`, the innermost under way on this thread (0: none),
        /// has written the deck itself, which it writes as it stands. A deck
        /// another call has written and has not returned from is refused to
        /// `writer` (Busy), since that call's undo may take back what the
        /// document would keep; one no call has written, or one under a save,
        /// is no call's.
        /// </summary>
        private static bool WrittenBy(long call, StandInObject deck, Refused writer)
        {
            long mark = deck.BusyMark;
            if (mark <= 0)
                return false;
            if (mark == call)
                return true;
            throw Busy(deck, writer);
        }

        /// <summary>Takes a save's mark on `deck` (SaveItsReceiver); false when the saving call itself holds the deck, which it saves as written.</summary>
        private bool StartSave(StandInObject deck)
        {
            if (WrittenBy(_call, deck, Refused.Save))
                return false;
            deck.BusyMark--;
            if (_saveCount == _saves.Length)
                Array.Resize(ref _saves, 2 * _saveCount);
            _saves[_saveCount++] = new Slot { Object = deck, Member = Member };
            return true;
        }

        /// <summary>A save of `deck` on this thread has ended, the innermost under way (StartSave).</summary>
        private void SaveEnded(StandInObject deck)
        {
            deck.BusyMark++;
            _saves[--_saveCount] = default;
        }

        /// <summary>
        /// The refusal of a write to a deck another call holds busy or saves
        /// (Hold), or of a writer of its document when another call has
        /// written it (WrittenBy): it
        /// names what holds the deck by the member Python called, on this thread or
        /// another, and says what to do about what was refused.
        /// </summary>
        private static InvalidOperationException Busy(StandInObject deck, Refused refused)
        {
            bool saving = deck.BusyMark < 0;
            (string member, bool here) = Holder(deck, saving);
            string where = here
                ? "on this thread, whose Python code (a stream, a callback or a sequence's items) made this call,"
                : "on another thread, which waits in Python code,";
            string what = saving
                ? $"a save of it is under way: {member} {where} saves it. Nothing may write it until that save has " +
                  $"returned: make the write once {member} has returned, or write to another deck; reads and other " +
                  "saves of it go on meanwhile."
                : $"{member} {where} has written it and has not returned, and nothing else may write or save it until " +
                  "it has: " + refused switch
                  {
                      Refused.Save => $"save it once {member} has returned; reads of it go on meanwhile.",
                      Refused.TemplateCopy => $"give it to the agent as a template once {member} has returned; reads of " +
                                              "it go on meanwhile.",
                      _ => $"make the write once {member} has returned, or write to another deck; reads of it go on " +
                           "meanwhile.",
                  };
            return new InvalidOperationException($"This {deck.GetType().Name} is busy: {what}");
        }

        /// <summary>
        /// The member, as Python calls it, of the call that holds `deck` (or
        /// saves it), and whether that call is under way on this thread; this
        /// thread's calls are asked first.
        /// </summary>
        private static (string Member, bool Here) Holder(StandInObject deck, bool saving)
        {
            UndoLog? here = t_log;
            if (here?.Holding(deck, saving) is string own)
                return (Named(own), true);
            lock (s_logs)
            {
                foreach (WeakReference<UndoLog> each in s_logs)
                {
                    if (each.TryGetTarget(out UndoLog? log) && !ReferenceEquals(log, here) && log.Holding(deck, saving) is string other)
                        return (Named(other), false);
                }
            }
            return ("a call", false);
        }

        private static string Named(string member) => member.Length == 0 ? "a call" : $"`{member}`";

        /// <summary>The member of the call on this log's thread that holds `deck` busy (or saves it), null for none.</summary>
        private string? Holding(StandInObject deck, bool saving)
        {
            Slot[] slots = saving ? _saves : _held;
            int count = saving ? _saveCount : _heldCount;
            for (int k = count - 1; k >= 0; k--)
            {
                if (ReferenceEquals(slots[k].Object, deck))
                    return slots[k].Member ?? "";
            }
            return null;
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
    }
}
