using System.Collections;
using System.Collections.Generic;
using System.IO;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The objects one read of a document made or filled, checked once the
    /// read is done, in time linear in their number. The owners the document
    /// names are given then. A document in which an object is its own
    /// ancestor is refused as a corrupt file (InvalidDataException): owners
    /// named in a loop, an object that refers to itself, an item list that
    /// lists its holder or one of the holder's owners, or a property that
    /// holds a collection its object lies in. (A property may refer to
    /// another owner: a hyperlink to the slide it stands on.) An owner the
    /// reader gave by default (the object a new object was met in) gives way
    /// to the owners the document names.
    /// </summary>
    internal sealed class ReadObjects
    {
        private readonly List<StandInObject> _made = new();
        private readonly List<(StandInObject Target, StandInObject Owner)> _named = new();
        private readonly List<(StandInObject Holder, StandInObject Value, bool Item)> _references = new();

        /// <summary>Notes an object the read made or filled.</summary>
        public void Made(StandInObject made) => _made.Add(made);

        /// <summary>Notes the owner the document names for `target`.</summary>
        public void NamedOwner(StandInObject target, StandInObject owner) => _named.Add((target, owner));

        /// <summary>Notes that `holder` holds `value`, an object read before, as an item or as a property value.</summary>
        public void Referenced(StandInObject holder, StandInObject value, bool item) => _references.Add((holder, value, item));

        /// <summary>Gives the named owners and checks what was read; then starts afresh.</summary>
        public void Finish()
        {
            try
            {
                var named = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
                foreach ((StandInObject target, StandInObject owner) in _named)
                {
                    target.Owner = owner;
                    named.Add(target);
                }
                BreakLoops(named);
                CheckReferences();
            }
            finally
            {
                _made.Clear();
                _named.Clear();
                _references.Clear();
            }
        }

        /// <summary>
        /// Walks up from every object once. A loop of owners is mended where a
        /// default owner closes it (that object gets none, as it had none when
        /// saved); a loop of named owners is refused.
        /// </summary>
        private void BreakLoops(HashSet<StandInObject> named)
        {
            var done = new HashSet<StandInObject>(ReferenceEqualityComparer.Instance);
            var path = new List<StandInObject>();
            var onPath = new Dictionary<StandInObject, int>(ReferenceEqualityComparer.Instance);
            foreach (StandInObject start in _made)
            {
                path.Clear();
                onPath.Clear();
                StandInObject? current = start;
                while (current != null && !done.Contains(current))
                {
                    if (onPath.TryGetValue(current, out int first))
                    {
                        StandInObject closing = path.GetRange(first, path.Count - first).Find(o => !named.Contains(o))
                                                ?? throw Corrupt("its objects are owned in a loop");
                        closing.Owner = null;
                        break;
                    }
                    onPath.Add(current, path.Count);
                    path.Add(current);
                    current = current.Owner;
                }
                done.UnionWith(path);
            }
        }

        /// <summary>
        /// Refuses a reference to the holder itself, and one to an owner of the
        /// holder that makes the holder lie in itself. The owner tree is numbered
        /// once (entered and left, depth first), so each test is two comparisons.
        /// </summary>
        private void CheckReferences()
        {
            if (_references.Count == 0)
                return;
            var children = new Dictionary<StandInObject, List<StandInObject>>(ReferenceEqualityComparer.Instance);
            var read = new HashSet<StandInObject>(_made, ReferenceEqualityComparer.Instance);
            var roots = new List<StandInObject>();
            foreach (StandInObject made in read)
            {
                if (made.Owner != null && read.Contains(made.Owner))
                {
                    if (!children.TryGetValue(made.Owner, out List<StandInObject>? list))
                        children[made.Owner] = list = new List<StandInObject>();
                    list.Add(made);
                }
                else
                {
                    roots.Add(made);
                }
            }
            var entered = new Dictionary<StandInObject, int>(ReferenceEqualityComparer.Instance);
            var left = new Dictionary<StandInObject, int>(ReferenceEqualityComparer.Instance);
            int clock = 0;
            var pending = new Stack<(StandInObject Node, bool Leaving)>();
            foreach (StandInObject root in roots)
            {
                pending.Push((root, false));
                while (pending.TryPop(out (StandInObject Node, bool Leaving) next))
                {
                    if (next.Leaving)
                    {
                        left[next.Node] = clock++;
                        continue;
                    }
                    entered[next.Node] = clock++;
                    pending.Push((next.Node, true));
                    if (children.TryGetValue(next.Node, out List<StandInObject>? below))
                    {
                        foreach (StandInObject child in below)
                            pending.Push((child, false));
                    }
                }
            }
            foreach ((StandInObject holder, StandInObject value, bool item) in _references)
            {
                if (ReferenceEquals(holder, value))
                    throw Corrupt($"a {holder.GetType().Name} refers to itself");
                if ((item || value is IEnumerable) &&
                    entered.TryGetValue(value, out int valueIn) && entered.TryGetValue(holder, out int holderIn) &&
                    valueIn < holderIn && left[holder] < left[value])
                    throw Corrupt($"a {value.GetType().Name} lies in itself");
            }
        }

        private static InvalidDataException Corrupt(string why) =>
            new($"The presentation is corrupt: {why}.");
    }
}
