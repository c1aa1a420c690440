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
                var tree = new OwnerTree(_made);
                BreakLoops(tree, named);
                CheckReferences(tree);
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
        private static void BreakLoops(OwnerTree tree, HashSet<StandInObject> named)
        {
            const byte Walking = 1, Done = 2;
            var state = new byte[tree.Count];
            var path = new List<int>();
            for (int start = 0; start < tree.Count; start++)
            {
                path.Clear();
                for (int current = start; current >= 0 && state[current] != Done; current = tree.OwnerOf(current))
                {
                    if (state[current] == Walking)
                    {
                        int first = path.IndexOf(current);
                        int closing = path.FindIndex(first, k => !named.Contains(tree.Objects[k]));
                        if (closing < 0)
                            throw Corrupt("its objects are owned in a loop");
                        tree.Objects[path[closing]].Owner = null;
                        break;
                    }
                    state[current] = Walking;
                    path.Add(current);
                }
                foreach (int walked in path)
                    state[walked] = Done;
            }
        }

        /// <summary>
        /// Refuses a reference to the holder itself, and one to an owner of the
        /// holder that makes the holder lie in itself. The owner tree is numbered
        /// once (entered and left, depth first), so each test is two comparisons.
        /// </summary>
        private void CheckReferences(OwnerTree tree)
        {
            if (_references.Count == 0)
                return;
            (int[] entered, int[] left) = tree.Numbered();
            foreach ((StandInObject holder, StandInObject value, bool item) in _references)
            {
                if (ReferenceEquals(holder, value))
                    throw Corrupt($"a {holder.GetType().Name} refers to itself");
                if ((item || value is IEnumerable) && tree.IndexOf(value) is int v && tree.IndexOf(holder) is int h &&
                    entered[v] < entered[h] && left[h] < left[v])
                    throw Corrupt($"a {value.GetType().Name} lies in itself");
            }
        }

        /// <summary>The objects read, numbered, with their owners among them as numbers (read afresh from each object).</summary>
        private sealed class OwnerTree
        {
            private readonly Dictionary<StandInObject, int> _index;

            public OwnerTree(List<StandInObject> made)
            {
                _index = new(made.Count, ReferenceEqualityComparer.Instance); // sized once: no copies left behind as it grows
                foreach (StandInObject each in made)
                    _index.TryAdd(each, _index.Count);
                Objects = new StandInObject[_index.Count];
                foreach ((StandInObject each, int number) in _index)
                    Objects[number] = each;
            }

            public StandInObject[] Objects { get; }

            public int Count => Objects.Length;

            public int? IndexOf(StandInObject value) => _index.TryGetValue(value, out int number) ? number : null;

            /// <summary>The number of the owner of object `number`; -1 when its owner is none of the objects read.</summary>
            public int OwnerOf(int number) => Objects[number].Owner is StandInObject owner && IndexOf(owner) is int found ? found : -1;

            /// <summary>When the depth-first walk of the owner tree enters and leaves each object.</summary>
            public (int[] Entered, int[] Left) Numbered()
            {
                var firstChild = new int[Count];
                var nextSibling = new int[Count];
                System.Array.Fill(firstChild, -1);
                var roots = new List<int>();
                for (int k = 0; k < Count; k++)
                {
                    int owner = OwnerOf(k);
                    if (owner < 0)
                    {
                        roots.Add(k);
                        continue;
                    }
                    nextSibling[k] = firstChild[owner];
                    firstChild[owner] = k;
                }
                var entered = new int[Count];
                var left = new int[Count];
                int clock = 0;
                var pending = new Stack<int>(); // ~k: leave k
                foreach (int root in roots)
                {
                    pending.Push(root);
                    while (pending.TryPop(out int next))
                    {
                        if (next < 0)
                        {
                            left[~next] = clock++;
                            continue;
                        }
                        entered[next] = clock++;
                        pending.Push(~next);
                        for (int child = firstChild[next]; child >= 0; child = nextSibling[child])
                            pending.Push(child);
                    }
                }
                return (entered, left);
            }
        }

        private static InvalidDataException Corrupt(string why) =>
            new($"The presentation is corrupt: {why}.");
    }
}
