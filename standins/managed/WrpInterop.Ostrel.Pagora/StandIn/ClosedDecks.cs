using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What a deck's close leaves. A setting outlives its deck: the topmost
    /// setting under each part of the deck (an object that is one by what it
    /// is, HandOver.OfKind: a link, a font, a portion format, a fill, a
    /// timing, a motion path, a chart element's format) is cut loose when the
    /// deck is disposed, with everything it is made of (a format with its
    /// fill, a path with its segments: what a copy of it would hold), and
    /// answers whole from then on as an object on its own does
    /// (Looseness.Outlived): it reads, takes edits, gives its effective view,
    /// and any deck takes a copy of it. Everything else goes with the deck and
    /// refuses every member (StandInObject.ThrowIfDisposed): its parts (the
    /// managers of its parts among them: a slide's timeline, a chart's data),
    /// its content (HoldsAsContent: a shape's text frame, which goes with its
    /// paragraphs and their portions as a part does), and the settings the
    /// deck or a slide of it holds directly as its own (KeepsItsOwnSettings:
    /// its document properties, a master's theme, a slide's background or
    /// transition), with the settings under them; a setting under a part or
    /// the content of any of those is the topmost under it (a portion's
    /// format). A setting its holder let go before the close, which no walk
    /// down the deck meets, is cut loose by the same rule when it is first
    /// asked for after the close (Outlives). Nothing reads the store or the
    /// items of what goes again: each such object lets go of them, and an
    /// object of the deck that a setting still names (a link's target slide,
    /// a sound among its media) holds no more than itself and its owner chain
    /// up to the deck, which holds nothing either. A setting kept from a
    /// closed deck so keeps only itself alive, whatever the size of the deck,
    /// and no object left under it notes the deck as its top.
    /// </summary>
    internal static class ClosedDecks
    {
        /// <summary>
        /// Cuts loose the settings that outlive `deck`, just disposed, and
        /// lets go of the rest (the summary): one walk down what the deck owns,
        /// each object met once.
        /// </summary>
        public static void Close(StandInObject deck)
        {
            var goes = new List<(StandInObject Each, bool Kept)> { (deck, false) }; // kept: a setting the deck keeps, or one under it
            var seen = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance) { deck };
            var cut = new List<StandInObject>();
            for (int next = 0; next < goes.Count; next++)
            {
                (StandInObject holder, bool kept) = goes[next];
                foreach (StandInObject held in holder.HeldObjects())
                {
                    if (!ReferenceEquals(held.Owner, holder) || !seen.Add(held))
                        continue;
                    switch (Fate(deck, holder, kept, held))
                    {
                        case Going.AsAPart:
                            goes.Add((held, false));
                            break;
                        case Going.AsKept:
                            goes.Add((held, true));
                            break;
                        default:
                            cut.Add(held);
                            break;
                    }
                }
            }
            foreach (StandInObject setting in cut)
                CutLoose(setting);
            foreach ((StandInObject each, _) in goes)
                each.DropContent();
        }

        /// <summary>
        /// Whether `item`, whose topmost owner is `deck`, disposed, outlives
        /// it: a setting under an object that went with the deck (a link its
        /// holder let go before the close, which the walk down the deck did
        /// not meet), or one under such a setting, cut loose now by the rule
        /// of the walk (Fate). An object that went with the deck refuses.
        /// </summary>
        public static bool Outlives(StandInObject item, StandInObject deck)
        {
            if (item.WentWithItsDeck || ReferenceEquals(item, deck))
                return false;
            StandInObject below = item;
            while (below.Owner is StandInObject above && !above.WentWithItsDeck && !ReferenceEquals(above, deck))
                below = above;
            if (below.Owner is not StandInObject went || Fate(deck, went, kept: false, below) != Going.CutLoose)
                return false;
            CutLoose(below);
            return true;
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

        /// <summary>Makes `setting` an object on its own that outlived its deck, and forgets the deck noted as the top of everything under it.</summary>
        private static void CutLoose(StandInObject setting)
        {
            setting.Owner = null;
            setting.Loose = Looseness.Outlived;
            foreach (StandInObject each in References.Under(setting))
                each.ForgetTop();
        }
    }
}
