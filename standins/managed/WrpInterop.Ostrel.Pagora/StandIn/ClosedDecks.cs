using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What a deck's close leaves. A setting outlives its deck: the topmost
    /// setting under each part of the deck (an object that is one by what it
    /// is, HandOver.OfKind: a link, a font, a portion format, a fill, a
    /// timing, a motion path, a chart element's format) is cut loose, with
    /// everything it is made of (a format with its fill, a path with its
    /// segments: what a copy of it would hold), and answers whole from then
    /// on as an object on its own does (Looseness.Outlived): it reads, takes
    /// edits, gives its effective view, and any deck takes a copy of it.
    /// Everything else goes with the deck and refuses every member
    /// (StandInObject.ThrowIfDisposed): its parts (the managers of its parts
    /// among them: a slide's timeline, a chart's data), its content
    /// (HoldsAsContent: a shape's text frame, which goes with its paragraphs
    /// and their portions as a part does), and the settings the deck or a
    /// slide of it holds directly as its own (KeepsItsOwnSettings: its
    /// document properties, a master's theme, a slide's background or
    /// transition), with the settings under them; a setting under a part or
    /// the content of any of those is the topmost under it (a portion's
    /// format).
    ///
    /// The close costs what Python still holds of the deck, not the size of
    /// the deck nor what Python holds of other decks: nothing else of it can
    /// be asked for again. It decides by the rule each object Python holds
    /// under the deck (HeldByPython), walking up its owner chain to the deck,
    /// each object met once (Settling), cuts loose the settings that outlive
    /// it, and decides the same way what those name of the deck (a link's
    /// target slide, a sound among its media). Each object met that goes lets
    /// go of its store and items, the deck and the objects it holds itself
    /// among them; the rest of the deck goes with the deck. Any other object
    /// asked for later (or while the close waits, below) is decided by the
    /// same rule then (Outlives). A setting kept from a closed deck so keeps
    /// only itself alive, whatever the size of the deck, and no object left
    /// under it notes the deck as its top.
    ///
    /// A deck closed while an entry call on it is under way (UndoLog.CallsOn:
    /// a save of it waiting in its Python stream's write or reading its slide
    /// numbers, from which that Python code or another thread closes the
    /// deck) refuses new calls at once, but lets go of nothing until the last
    /// call on it ends: a call under way then ends as it would have, by its
    /// own error or its work done, the deck's objects answering it
    /// (AnswersTheCallUnderWay), and its undo finds what it wrote. The let-go
    /// then runs as that call ends (CallEnded). Calls on other decks, waiting
    /// or not, neither keep the deck nor pay for its let-go.
    /// </summary>
    internal static class ClosedDecks
    {
        /// <summary>
        /// The decks closed while an entry call on them was under way, which
        /// let go when the last one ends, each with the number of the latest
        /// call when it was closed (UndoLog.Latest), and how many.
        /// </summary>
        private static readonly List<(StandInObject Deck, long ClosedAt)> s_waiting = new();

        private static int s_waitingCount;

        /// <summary>
        /// Cuts loose the settings that outlive `deck`, just disposed, and
        /// lets go of the rest (the summary); once no entry call on it is
        /// under way, at once if none is.
        /// </summary>
        public static void Close(StandInObject deck)
        {
            if (!UndoLog.CallsOn(deck))
            {
                LetGo(deck);
                return;
            }
            lock (s_waiting)
            {
                s_waiting.Add((deck, UndoLog.Latest));
                Volatile.Write(ref s_waitingCount, s_waiting.Count);
            }
            CallEnded(); // the last call on it may have ended meanwhile
        }

        /// <summary>An entry call has ended (UndoLog): each deck closed meanwhile that no call under way is on any more lets go now.</summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static void CallEnded()
        {
            if (Volatile.Read(ref s_waitingCount) > 0)
                LetGoOfTheFree(); // every entry call ends here: the common case costs one read
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void LetGoOfTheFree()
        {
            List<StandInObject>? free = null;
            lock (s_waiting)
            {
                for (int k = s_waiting.Count - 1; k >= 0; k--)
                {
                    if (UndoLog.CallsOn(s_waiting[k].Deck))
                        continue;
                    (free ??= []).Add(s_waiting[k].Deck);
                    s_waiting.RemoveAt(k);
                }
                Volatile.Write(ref s_waitingCount, s_waiting.Count);
            }
            if (free == null)
                return;
            foreach (StandInObject deck in free)
                LetGo(deck);
        }

        private static bool Waiting(StandInObject deck) => ClosedAt(deck) > 0;

        /// <summary>The number of the latest call when `deck` was closed, while it waits for the calls on it; 0 for any other deck.</summary>
        private static long ClosedAt(StandInObject deck)
        {
            if (Volatile.Read(ref s_waitingCount) == 0)
                return 0;
            lock (s_waiting)
            {
                foreach ((StandInObject waiting, long closedAt) in s_waiting)
                {
                    if (ReferenceEquals(waiting, deck))
                        return closedAt;
                }
            }
            return 0;
        }

        /// <summary>
        /// Whether `deck`, disposed, answers the entry call under way on this
        /// thread: one on it that was under way when it was closed, which the
        /// close waits for (UndoLog.UnderWaySince), so that it ends as it
        /// would have (a chosen-slide save whose slide numbers closed the deck
        /// writes the chosen slides whole). A call made since is refused.
        /// </summary>
        public static bool AnswersTheCallUnderWay(StandInObject deck) =>
            ClosedAt(deck) is > 0 and long closedAt && UndoLog.UnderWaySince(deck, closedAt);

        /// <summary>Lets go of `deck` (the summary), whichever call's end or Python code it runs at.</summary>
        private static void LetGo(StandInObject deck)
        {
            var settling = new Settling(deck);
            foreach (StandInObject held in HeldByPython.TakenFrom(deck))
            {
                Visits.CloseVisit();
                settling.Answers(held); // one that has left the deck since meets nothing of it, and stays as it is
            }
            foreach (StandInObject own in deck.HeldObjects())
            {
                if (ReferenceEquals(own.Owner, deck))
                    settling.Answers(own); // a collection of the deck holds all of its kind: what names one keeps no other
            }
            settling.Leave(closing: true);
        }

        /// <summary>
        /// Whether `item`, whose topmost owner is `deck`, disposed, outlives
        /// it: a setting under an object that goes with the deck, or one
        /// under such a setting, which the close did not meet, decided now by
        /// the rule of the close and cut loose (Settling). An object that goes
        /// with the deck refuses. A deck whose close waits for a call to end
        /// changes nothing yet: the object answers or refuses by the same rule.
        /// </summary>
        public static bool Outlives(StandInObject item, StandInObject deck)
        {
            if (item.WentWithItsDeck || ReferenceEquals(item, deck))
                return false;
            var settling = new Settling(deck);
            bool answers = settling.Answers(item);
            if (!Waiting(deck))
                settling.Leave(closing: false);
            return answers;
        }

        private enum Going
        {
            AsAPart,
            AsKept,
            CutLoose,
        }

        /// <summary>What becomes of `held`, which `holder` (kept: a setting the deck keeps, or one under it) owns, at the close of `deck`.</summary>
        private static Going Fate(StandInObject deck, StandInObject holder, bool kept, StandInObject held)
        {
            if (HandOver.OfKind(held.GetType()) != Handing.Setting || deck.HoldsAsContent(held))
                return Going.AsAPart; // a part, or the content of one, goes with its deck
            if (kept || deck.KeepsItsOwnSettings(holder) || (HandOver.OfKind(holder.GetType()) == Handing.Setting &&
                                                              !ReferenceEquals(holder, deck) && !deck.HoldsAsContent(holder)))
                return Going.AsKept; // the deck's own, or one under it
            return Going.CutLoose;
        }

        /// <summary>
        /// One close's decisions: what becomes of each object of the deck it
        /// meets, each decided once, from the deck down its owner chain
        /// (Fate), so that the objects of one chain walk it once between them.
        /// </summary>
        private sealed class Settling
        {
            private enum Met : byte
            {
                Goes,
                GoesKept, // a setting the deck keeps, or one under it
                Answers, // a setting cut loose, or under one
            }

            private readonly StandInObject _deck;
            private readonly Dictionary<StandInObject, Met> _met = new(ReferenceEqualityComparer.Instance);
            private readonly List<StandInObject> _cut = new();
            private readonly List<StandInObject> _chain = new();

            public Settling(StandInObject deck)
            {
                _deck = deck;
                _met[deck] = Met.Goes;
            }

            /// <summary>Decides `item`, an object under the deck, and each one over it not met yet: whether it answers.</summary>
            public bool Answers(StandInObject item)
            {
                StandInObject? at = item;
                Met met;
                while (!_met.TryGetValue(at, out met))
                {
                    _chain.Add(at);
                    at = at.Owner;
                    if (at == null)
                    {
                        _chain.Clear();
                        return true; // not under the deck (cut loose meanwhile)
                    }
                }
                for (int k = _chain.Count - 1; k >= 0; k--)
                {
                    StandInObject each = _chain[k];
                    Visits.CloseVisit();
                    if (met != Met.Answers)
                    {
                        switch (Fate(_deck, each.Owner!, met == Met.GoesKept, each))
                        {
                            case Going.AsAPart:
                                met = Met.Goes;
                                break;
                            case Going.AsKept:
                                met = Met.GoesKept;
                                break;
                            default:
                                met = Met.Answers;
                                _cut.Add(each);
                                break;
                        }
                    }
                    _met[each] = met;
                }
                _chain.Clear();
                return met == Met.Answers;
            }

            /// <summary>
            /// Makes what was decided so: the one writer of what a close
            /// leaves. It cuts loose each setting decided to outlive the deck
            /// and, for the close itself (`closing`), decides what those name
            /// of the deck in turn and lets go of the rest. What a close
            /// leaves is no call's write (UndoLog.NoCallWrites), whichever
            /// entry, call's end or Python code it runs at: a close that waits
            /// lets go as the last call on its deck ends, which may be nested
            /// in another call of the same thread, still under way then. No
            /// call under way notes, holds or undoes it, so that a setting cut
            /// loose takes a write from any call at once.
            /// </summary>
            public void Leave(bool closing)
            {
                using UndoLog.NoCallScope none = UndoLog.NoCallWrites();
                CutLoose(followingWhatTheyName: closing);
                if (closing)
                    LetGo();
            }

            /// <summary>
            /// Cuts loose each setting decided to outlive the deck, and forgets
            /// the deck noted as the top of everything under it; following
            /// what they name, decides what those name of the deck in turn
            /// (they hold it as Python holds them).
            /// </summary>
            private void CutLoose(bool followingWhatTheyName)
            {
                for (int next = 0; next < _cut.Count; next++)
                {
                    StandInObject setting = _cut[next];
                    setting.Owner = null;
                    setting.Loose = Looseness.Outlived;
                    foreach (StandInObject each in References.Under(setting))
                    {
                        Visits.CloseVisit();
                        each.ForgetTop();
                        if (!followingWhatTheyName)
                            continue;
                        foreach (StandInObject named in each.HeldObjects())
                        {
                            if (!ReferenceEquals(named.Owner, each) && !named.WentWithItsDeck && ReferenceEquals(named.Top, _deck))
                                Answers(named);
                        }
                    }
                }
            }

            /// <summary>
            /// Lets go of the store and the items of every object met that
            /// goes (StandInObject.DropContent). It runs no Python code: no
            /// member of a deck keeps a Python object (StandInObject.Dispose).
            /// </summary>
            private void LetGo()
            {
                foreach ((StandInObject each, Met met) in _met)
                {
                    if (met != Met.Answers)
                        each.DropContent();
                }
            }
        }
    }
}
