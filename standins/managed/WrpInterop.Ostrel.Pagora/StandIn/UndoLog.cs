using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What the entry calls under way on a thread have written, so that a
    /// call that ends by an exception changes nothing: a call the stand-in
    /// refuses (another deck's object, a removed one, a closed deck's part, an
    /// index out of range) leaves every object as it was, and the deck saves
    /// the same bytes as before it, however far the member got before it was
    /// refused. Every entry call runs in Run (UndoLog.Calls), which undoes, in
    /// reverse, every write the call made (Call.Fail) when it ends by an
    /// exception, then lets the exception go on; but a plain value's set
    /// outside any other call, one write that nothing fails after, which
    /// StandInEntry.Set makes on its own once RefuseIfBusy has let it. A call
    /// that returned keeps what it wrote, whoever made it: an entry called
    /// while another runs (a Python stream, callback or iterator calling back
    /// in) takes a mark in the same log, undoes only what it wrote itself, and
    /// its notes go when it returns; no other call writes a deck it has
    /// written meanwhile (UndoLog.Busy).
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
    internal sealed partial class UndoLog
    {
        /// <summary>
        /// Test switch: OSTREL_TEST_STANDIN_UNDO_NOTHING set (to anything but
        /// the empty text), a failed call undoes nothing of what it wrote, so a
        /// test can tell which calls write before they fail. Read once.
        /// </summary>
        private static readonly bool s_undoesNothing =
            !string.IsNullOrEmpty(Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_UNDO_NOTHING"));

        /// <summary>The writes noted by the calls under way on this thread, in order: the first `_stepCount`.</summary>
        private Step[] _steps = new Step[16];

        private int _stepCount;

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
            return target.BornIn < log._born ? log : null;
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

            /// <summary>The name Python called the member of the call by (the busy text).</summary>
            public string? Member;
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
