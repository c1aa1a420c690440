using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The process's values. An object read that names a value of the whole
    /// process (IProcessValue) gives way to that value, wherever the document
    /// holds it (TakeValuesOfTheProcess). What the node put aside owned and
    /// the deck holds too finds a home in the deck
    /// (HomeWhatDroppedNodesOwned). Every version is read so: no kind of
    /// damage is refused here.
    /// </summary>
    internal sealed partial class ReadObjects
    {
        /// <summary>
        /// Puts in place of every object read that names a value of the whole
        /// process (IProcessValue) that value, wherever the document holds the
        /// object (its store, items and lists of values); the object read
        /// goes. Only a read that met such an object walks what it read again.
        /// </summary>
        private void TakeValuesOfTheProcess()
        {
            Dictionary<StandInObject, StandInObject>? named = null; // by object read, the process's value it names
            for (int k = 0; k < _made.Count; k++)
            {
                if (_made[k] is IProcessValue read && read.OfTheProcess() is StandInObject value && !ReferenceEquals(value, _made[k]))
                    (named ??= new(ReferenceEqualityComparer.Instance)).TryAdd(_made[k], value);
            }
            if (named == null)
                return;
            ReadAsAnother(named);
            HomeWhatDroppedNodesOwned(named);
        }

        /// <summary>
        /// Puts in place of each object read that `named` names the object it
        /// is read as, wherever the document holds it (its store, items and
        /// lists of values); the object read goes, owned by none. A value of
        /// the process (TakeValuesOfTheProcess), or the list its owner holds
        /// where the document holds another its owner made anew
        /// (ObjectGraphReader.GiveNamedOwners).
        /// </summary>
        public void ReadAsAnother(Dictionary<StandInObject, StandInObject> named)
        {
            var held = new List<StandInObject>();
            for (int k = 0; k < _made.Count; k++)
            {
                held.Clear();
                foreach (StandInObject each in _made[k].HeldObjects())
                {
                    if (named.ContainsKey(each) && !held.Contains(each))
                        held.Add(each);
                }
                foreach (StandInObject read in held)
                    References.Retarget(_made[k], read, named[read]);
            }
            foreach (StandInObject read in named.Keys)
                read.Owner = null;
        }

        /// <summary>
        /// Finds a home in the deck for what the nodes put aside (`dropped`)
        /// owned. A node put aside may own an object: as the node the object
        /// was read in, or as the one the object names its owner (an effect's
        /// timing moved into a behaviour property's node). Where an object of
        /// the deck holds that object too, the object moves into the deck. It
        /// goes where the owner rules place it (OwnerKinds.OwnerFor: the
        /// shape whose placeholder it is), else to the first object of the
        /// deck that holds it, in document order. So the deck saves, and the
        /// process's value holds nothing of it. What lies under the object
        /// comes along. What the deck holds nothing of goes with the node.
        /// Each round moves the objects nearest a node put aside that the
        /// deck holds; the next finds what those brought in hold. Only a read
        /// in which such a node owns an object walks what it read again.
        /// </summary>
        private void HomeWhatDroppedNodesOwned(Dictionary<StandInObject, StandInObject> dropped)
        {
            bool owns = false;
            for (int k = 0; k < _made.Count && !owns; k++)
                owns = _made[k].Owner is StandInObject owner && dropped.ContainsKey(owner);
            while (owns)
            {
                var under = new Dictionary<StandInObject, bool>(ReferenceEqualityComparer.Instance); // whether it lies under a dropped node
                var deck = new ChunkedList<StandInObject>();
                for (int k = 0; k < _made.Count; k++)
                {
                    if (!LiesUnder(_made[k], dropped, under))
                        deck.Add(_made[k]);
                }
                var heldBy = new Dictionary<StandInObject, StandInObject>(ReferenceEqualityComparer.Instance); // the first holder in the deck
                var held = new List<StandInObject>(); // those the deck holds, in the order met
                for (int k = 0; k < deck.Count; k++)
                {
                    foreach (StandInObject each in deck[k].HeldObjects())
                    {
                        if (!dropped.ContainsKey(each) && LiesUnder(each, dropped, under) && heldBy.TryAdd(each, deck[k]))
                            held.Add(each);
                    }
                }
                var kinds = new OwnerKinds(deck);
                foreach (StandInObject value in held)
                {
                    if (HeldAbove(value, heldBy, dropped))
                        continue; // it comes along with the one above it
                    value.Owner = kinds.OwnerFor(value) ?? heldBy[value];
                    Rehomed.Add(value);
                }
                owns = held.Count > 0;
            }
        }

        /// <summary>Whether `value` lies under one of `dropped`, or is one (`under` keeps the answers found, for each object walked).</summary>
        private static bool LiesUnder(StandInObject value, Dictionary<StandInObject, StandInObject> dropped, Dictionary<StandInObject, bool> under)
        {
            var walked = new List<StandInObject>();
            bool lies = false;
            for (StandInObject? current = value; current != null; current = current.Owner)
            {
                if (under.TryGetValue(current, out lies))
                    break;
                walked.Add(current);
                if (lies = dropped.ContainsKey(current))
                    break;
            }
            foreach (StandInObject each in walked)
                under[each] = lies;
            return lies;
        }

        /// <summary>Whether an object between `value` and the dropped node it lies under is held by the deck too (`heldBy`).</summary>
        private static bool HeldAbove(StandInObject value, Dictionary<StandInObject, StandInObject> heldBy, Dictionary<StandInObject, StandInObject> dropped)
        {
            for (StandInObject? up = value.Owner; up != null && !dropped.ContainsKey(up); up = up.Owner)
            {
                if (heldBy.ContainsKey(up))
                    return true;
            }
            return false;
        }
    }
}
