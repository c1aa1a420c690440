using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Makes the objects that hand-written members return, each call one line
    /// of the member it serves, so that a member the description gets wrong
    /// (its parameters, its number) finds no method and still shows:
    ///
    ///   private IDrawingGuide Add_000(Orientation orientation, float position) =>
    ///       Make.Add&lt;DrawingGuide&gt;(this, ("Orientation", orientation), ("Position", position));
    ///
    /// T is the stand-in class (for an interface-only object, its
    /// Ostrel.StandIn.Unregistered...I&lt;Name&gt;Impl). The named values are
    /// stored as the default setters would store them (byte and float arrays
    /// copied, objects without an owner adopted by the new object).
    /// </summary>
    internal static class Make
    {
        /// <summary>A new T owned by `owner` (null for none), holding the named values (then its OnMade runs).</summary>
        public static T New<T>(StandInObject? owner, params (string Property, object? Value)[] values) where T : StandInObject
        {
            var made = (T)StandInFactory.Create(typeof(T));
            made.Owner = owner;
            IdentifierAttribute[] identifiers = ObjectRules.IdentifiersOf(made.GetType());
            made.PropertyStore.Reserve(values.Length + identifiers.Length); // its store made once at the size it takes
            foreach ((string property, object? value) in values)
                made.SetProperty(property, value);
            Identifiers.Give(made, identifiers);
            made.OnMade();
            return made;
        }

        /// <summary>A new T holding the named values, appended to the items of `collection`, which owns it.</summary>
        public static T Add<T>(StandInObject collection, params (string Property, object? Value)[] values) where T : StandInObject =>
            collection.Items.Add(New<T>(collection, values));

        /// <summary>A new T holding the named values, inserted at `index` into the items of `collection`, which owns it.</summary>
        public static T Insert<T>(StandInObject collection, int index, params (string Property, object? Value)[] values)
            where T : StandInObject
        {
            collection.Items.InsertionIndex(index);
            return collection.Items.Insert(index, New<T>(collection, values));
        }

        /// <summary>
        /// A copy of `source` without an owner: a new object of its runtime
        /// type with a copy of its store and items. The objects under the
        /// source (those it owns, and theirs) are copied with it, keeping
        /// their places in the copy, in its lists of values too; other
        /// objects it refers to are shared.
        /// Identifiers (ObjectRules) are left out, so that every copy gets its
        /// own when a document takes it in (Identifiers); state kept outside
        /// the store is copied by the object's CopyStateTo. A presentation
        /// that takes the copy keeps only its references into that
        /// presentation (SameDeck).
        /// </summary>
        public static T Clone<T>(T source) where T : StandInObject
        {
            StandInObject copy = new Copier(source).Copy(source);
            copy.Loose = Looseness.Copy;
            return (T)copy;
        }

        /// <summary>
        /// Makes `target`, the new object of a copy constructor, a copy of
        /// `source` as Clone copies (the objects under the source copied and
        /// owned by the target, other objects shared, identifiers left out).
        /// The target is an object on its own, as one made from Python is: it
        /// belongs to no deck until one takes it, and any deck takes it when
        /// what it shares lies there (SameDeck).
        /// </summary>
        public static void CopyInto(StandInObject target, StandInObject? source, string parameter)
        {
            ArgumentNullException.ThrowIfNull(source, parameter);
            new Copier(source).CopyInto(target);
        }

        /// <summary>
        /// A new T, owned by `source`, whose store is a copy of the source's
        /// store as it is now: the effective data of a format, read once.
        /// </summary>
        public static T Snapshot<T>(StandInObject source) where T : StandInObject => (T)Snapshot(source, typeof(T));

        public static StandInObject Snapshot(StandInObject source, Type type)
        {
            var made = (StandInObject)StandInFactory.Create(type);
            made.Owner = source;
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
                made.PropertyStore[entry.Key] = StoredValues.Kept(entry.Value);
            return made;
        }

        /// <summary>
        /// Fills a collection the API cannot add to with `count` new items of
        /// type T, owned by it, each given its values by `fill` (with the
        /// item's index); does nothing when the collection has items already.
        /// Called from the collection's OnMade:
        ///
        ///   protected internal override void OnMade() =>
        ///       Make.Seed&lt;EffectStyle&gt;(this, 3, (style, k) => style.SetProperty("Name", $"Style {k + 1}"));
        /// </summary>
        public static void Seed<T>(StandInObject collection, int count, Action<T, int>? fill = null) where T : StandInObject
        {
            if (collection.Items.Count != 0)
                return;
            for (int k = 0; k < count; k++)
            {
                T item = New<T>(collection);
                fill?.Invoke(item, k);
                collection.Items.Add(item);
            }
        }

        /// <summary>
        /// Copies the objects under one source, each once, without recursion:
        /// an object met is made at once and filled from a queue, and whether
        /// an object is under the source is found once for each object up its
        /// owner chain, so a copy takes time linear in what it copies however
        /// deeply that nests.
        /// </summary>
        private sealed class Copier
        {
            private readonly StandInObject _root;
            private readonly Dictionary<StandInObject, StandInObject> _copies = new(ReferenceEqualityComparer.Instance);
            private readonly Dictionary<StandInObject, bool> _under = new(ReferenceEqualityComparer.Instance);
            private readonly Queue<(StandInObject Source, StandInObject Copy)> _unfilled = new();

            public Copier(StandInObject root)
            {
                _root = root;
            }

            public StandInObject Copy(StandInObject source)
            {
                StandInObject copy = CopyOf(source);
                FillAll();
                return copy;
            }

            /// <summary>Copies the source into `target`, a new object of its kind, instead of one made here.</summary>
            public void CopyInto(StandInObject target)
            {
                _copies.Add(_root, target);
                _unfilled.Enqueue((_root, target));
                FillAll();
            }

            private void FillAll()
            {
                while (_unfilled.TryDequeue(out (StandInObject Source, StandInObject Copy) next))
                    Fill(next.Source, next.Copy);
            }

            /// <summary>
            /// The copy of `source`, made (and queued to be filled) when it is
            /// met first, owned from the start by the copy of its owner (made
            /// first, outermost first, when not made yet): so whatever holds it
            /// in the copy, met before its owner or after, tells the object it
            /// owns from one it refers to (References.Note).
            /// </summary>
            private StandInObject CopyOf(StandInObject source)
            {
                if (_copies.TryGetValue(source, out StandInObject? known))
                    return known;
                if (!OwnerCopied(source))
                {
                    var chain = new List<StandInObject>();
                    for (StandInObject current = source; !OwnerCopied(current); current = current.Owner!)
                        chain.Add(current.Owner!);
                    for (int k = chain.Count - 1; k >= 0; k--)
                        Made(chain[k]);
                }
                return Made(source);
            }

            /// <summary>Whether `source` needs no copy of its owner made first: it is the source, has no owner, or its owner's copy is made.</summary>
            private bool OwnerCopied(StandInObject source) =>
                ReferenceEquals(source, _root) || source.Owner == null || _copies.ContainsKey(source.Owner);

            private StandInObject Made(StandInObject source)
            {
                var copy = (StandInObject)StandInFactory.Create(source.GetType());
                copy.Owner = ReferenceEquals(source, _root) || source.Owner == null ? null : _copies[source.Owner];
                _copies.Add(source, copy);
                _unfilled.Enqueue((source, copy));
                return copy;
            }

            private void Fill(StandInObject source, StandInObject copy)
            {
                IdentifierAttribute[] identifiers = ObjectRules.IdentifiersOf(source.GetType());
                foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
                {
                    if (!Identifiers.IsOneOf(identifiers, entry.Key))
                        copy.PropertyStore[entry.Key] = Value(entry.Value);
                }
                foreach (object? item in source.ItemList)
                    copy.ItemList.Add(References.Note(copy, Value(item)));
                source.CopyStateTo(copy);
            }

            /// <summary>
            /// A value as the copy keeps it: an object under the source is
            /// copied, in a list of values too (a new list then), anything else
            /// shared.
            /// </summary>
            private object? Value(object? value) => value switch
            {
                StandInObject child when IsUnderRoot(child) => CopyOf(child),
                object?[] list => ValueLists.Mapped(list, Value),
                _ => StoredValues.Kept(value),
            };

            /// <summary>Whether the source is `value` or one of its owners; each answer is kept for every object walked.</summary>
            private bool IsUnderRoot(StandInObject value)
            {
                var walked = new List<StandInObject>();
                bool under = false;
                for (StandInObject? current = value; current != null; current = current.Owner)
                {
                    if (ReferenceEquals(current, _root))
                    {
                        under = true;
                        break;
                    }
                    if (_under.TryGetValue(current, out under))
                        break;
                    walked.Add(current);
                }
                foreach (StandInObject each in walked)
                    _under[each] = under;
                return under;
            }
        }
    }
}
