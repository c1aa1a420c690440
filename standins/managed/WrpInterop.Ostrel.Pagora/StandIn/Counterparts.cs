using System;
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What a copy taken into another deck names in place of the objects of
    /// its source deck that it brings along (Make.Clone's counterparts): a
    /// slide brings its layout and that layout's master, a layout its
    /// master. The rule is one for every object and every reference to it:
    ///
    /// - an object copied into the deck is named as its copy: a copy made
    ///   with these counterparts notes everything it copies (Copied), so
    ///   that the next copy of the same move (the slide after its layout)
    ///   names it too;
    /// - an object the deck already had a counterpart of (Matched: the
    ///   layout of the same kind and name a slide lands on, the master a
    ///   layout lands under) is named as that counterpart, and so is
    ///   everything under it: an object as the one at the same place under
    ///   the counterpart, that is, held under the same member of its owner's
    ///   counterpart, or, among its owner's items, the item of the same
    ///   kind and name, counted in order (a layout's title placeholder, the
    ///   second of its shapes named "Logo");
    /// - nothing else has a counterpart: no place passes through an object
    ///   that stands apart from the one matched (another layout under a
    ///   master: Matched's `apart`), and an object whose place the
    ///   counterpart leaves empty (a child it has not made yet) has none.
    ///   The copy lets such an object go as it lets go whatever else of
    ///   another deck it names (SameDeck).
    /// </summary>
    internal sealed class Counterparts
    {
        private const string NameProperty = "Name";

        private readonly Dictionary<StandInObject, StandInObject?> _known = new(ReferenceEqualityComparer.Instance); // null: none
        private readonly Dictionary<StandInObject, (StandInObject Counterpart, Func<StandInObject, bool>? Apart)> _matched =
            new(ReferenceEqualityComparer.Instance);

        /// <summary>Notes `copy` as the counterpart of `source`, which it was copied from.</summary>
        public void Copied(StandInObject source, StandInObject copy) => _known[source] = copy;

        /// <summary>
        /// Notes `counterpart` as the counterpart of `source` and of what lies
        /// under it (the summary), but through an object for which `apart`
        /// holds. The first counterpart noted for an object stays.
        /// </summary>
        public void Matched(StandInObject source, StandInObject counterpart, Func<StandInObject, bool>? apart = null)
        {
            if (_matched.TryAdd(source, (counterpart, apart)))
                _known.TryAdd(source, counterpart);
        }

        /// <summary>The counterpart of `source`, when it has one.</summary>
        public bool TryGet(StandInObject source, [NotNullWhen(true)] out StandInObject? counterpart)
        {
            if (!_known.TryGetValue(source, out counterpart))
                _known[source] = counterpart = AtItsPlace(source);
            return counterpart != null;
        }

        /// <summary>The object at the place of `source` under the counterpart of the nearest matched object it lies under.</summary>
        private StandInObject? AtItsPlace(StandInObject source)
        {
            if (_matched.Count == 0)
                return null;
            var path = new List<StandInObject>(); // from `source` up to, not including, the matched object
            for (StandInObject current = source; ; current = current.Owner!)
            {
                if (_matched.TryGetValue(current, out (StandInObject Counterpart, Func<StandInObject, bool>? Apart) root))
                    return Down(current, root.Counterpart, path, root.Apart);
                if (current.Owner == null)
                    return null;
                path.Add(current);
            }
        }

        /// <summary>Follows `path` (outermost last) from `owner` down, each step at the same place under `counterpart`.</summary>
        private static StandInObject? Down(StandInObject owner, StandInObject counterpart, List<StandInObject> path,
                                           Func<StandInObject, bool>? apart)
        {
            for (int k = path.Count - 1; k >= 0; k--)
            {
                StandInObject step = path[k];
                if (apart?.Invoke(step) == true || SamePlace(owner, step, counterpart) is not StandInObject found)
                    return null;
                owner = step;
                counterpart = found;
            }
            return counterpart;
        }

        /// <summary>
        /// What `counterpart` holds, and owns, where `owner` holds `held`:
        /// under the same member, or as the alike item counted in order.
        /// </summary>
        private static StandInObject? SamePlace(StandInObject owner, StandInObject held, StandInObject counterpart)
        {
            foreach (KeyValuePair<string, object?> entry in owner.PropertyStore)
            {
                if (ReferenceEquals(entry.Value, held))
                {
                    return counterpart.PropertyStore.TryGetValue(entry.Key, out object? value) &&
                           value is StandInObject found && found.GetType() == held.GetType() ? Owned(found, counterpart) : null;
                }
            }
            int alikeBefore = 0;
            bool among = false;
            foreach (object? item in owner.HeldItems)
            {
                if (among = ReferenceEquals(item, held))
                    break;
                if (item is StandInObject each && Alike(each, held))
                    alikeBefore++;
            }
            if (!among)
                return null;
            foreach (object? item in counterpart.HeldItems)
            {
                if (item is StandInObject each && Alike(each, held) && alikeBefore-- == 0)
                    return Owned(each, counterpart);
            }
            return null;
        }

        private static StandInObject? Owned(StandInObject found, StandInObject owner) => ReferenceEquals(found.Owner, owner) ? found : null;

        /// <summary>Whether two items are alike: of one kind, with one name (or none).</summary>
        private static bool Alike(StandInObject one, StandInObject other) =>
            one.GetType() == other.GetType() && Equals(NameOf(one), NameOf(other));

        private static object? NameOf(StandInObject item) =>
            item.PropertyStore.TryGetValue(NameProperty, out object? name) ? name : null;
    }
}
