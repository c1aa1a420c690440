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
        /// their places in the copy, in its lists of values too, and so is
        /// what a [SharedItems] list among them holds, and such a list a
        /// store among them holds (Copier); other objects it refers to are
        /// shared.
        /// Identifiers (ObjectRules) are left out, so that every copy gets its
        /// own when a document takes it in (Identifiers); state kept outside
        /// the store is copied by the object's CopyStateTo. A presentation
        /// that takes a clone of a slide or a shape keeps only its references
        /// into that presentation, and the media that come along; any other
        /// copy keeps all it names, or is refused (SameDeck.Cloned).
        /// </summary>
        public static T Clone<T>(T source) where T : StandInObject => Clone(source, counterparts: null);

        /// <summary>
        /// Clone(source), where the copy names each object outside the source
        /// that has a counterpart as that counterpart, as it names what is
        /// copied with it as their copies (what a slide cloned into another
        /// deck brings along: its layout and master, and what lies under
        /// them, as the layout it lands on there, its master and what lies
        /// under those). Each object it copies is noted in `counterparts` with
        /// its copy, for the next copy of the same move to name.
        /// </summary>
        public static T Clone<T>(T source, Counterparts? counterparts) where T : StandInObject
        {
            StandInObject copy = new Copier(source, counterparts).Copy(source);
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
            new Copier(source, counterparts: null).CopyInto(target);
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
        /// Copies one source, each object it copies once, without recursion.
        /// It copies the objects under the source (those it owns, and
        /// theirs), what a [SharedItems] list among them holds and such a
        /// list a store among them holds, with what lies under that, however
        /// deep (SharedItemsAttribute: a copy shows what its source shows,
        /// and is a copy of it), but a value of the
        /// whole process, which has no owner; everything else the source
        /// refers to is shared. What it copies is found first, with the owner
        /// each copy gets: the copy of its own owner, or for an object held
        /// where its owner is not copied, the copy of the list that takes it
        /// (ItemOwners.First of the lists that hold it, in the order they are
        /// met). An object met is then made at once, after the copy of its
        /// owner, and filled from a queue, so a copy takes time linear in
        /// what it copies however deeply that nests. What the copy names
        /// that has a counterpart it names as that counterpart.
        /// </summary>
        private sealed class Copier
        {
            private readonly StandInObject _root;
            private readonly Dictionary<StandInObject, StandInObject> _copies = new(ReferenceEqualityComparer.Instance);
            private readonly Dictionary<StandInObject, StandInObject?> _owners; // what is copied, with the object whose copy owns its copy
            private readonly Queue<(StandInObject Source, StandInObject Copy)> _unfilled = new();
            private readonly Counterparts? _counterparts;

            public Copier(StandInObject root, Counterparts? counterparts)
            {
                _root = root;
                _owners = Copied(root);
                _counterparts = counterparts;
            }

            /// <summary>
            /// What a copy of `root` copies, each with the object whose copy
            /// owns its copy (null for the root): outermost first, every
            /// object under the root, and every object a [SharedItems] list
            /// among them holds, and every such list a store among them holds
            /// (ObjectRules.HoldsAsList: an effect's behaviours), but one
            /// without an owner, with what lies under it.
            /// </summary>
            private static Dictionary<StandInObject, StandInObject?> Copied(StandInObject root)
            {
                var owners = new Dictionary<StandInObject, StandInObject?>(ReferenceEqualityComparer.Instance) { [root] = null };
                var found = new List<StandInObject> { root };
                Dictionary<StandInObject, List<StandInObject>>? holders = null; // of each held object, the lists and stores met that hold it
                for (int next = 0; next < found.Count; next++)
                {
                    StandInObject current = found[next];
                    foreach (StandInObject child in current.HeldObjects())
                    {
                        if (ReferenceEquals(child.Owner, current) && owners.TryAdd(child, current))
                            found.Add(child);
                    }
                    if (ObjectRules.SharesItems(current.GetType()))
                    {
                        foreach (object? item in current.HeldItems)
                            HeldAsItIs(current, item);
                    }
                    foreach (KeyValuePair<string, object?> entry in current.PropertyStore)
                    {
                        foreach (StandInObject list in ObjectRules.ListsHeld(current, entry.Key, entry.Value))
                            HeldAsItIs(current, list);
                    }
                }
                if (holders == null)
                    return owners;
                foreach ((StandInObject held, List<StandInObject> lists) in holders)
                {
                    if (!ReferenceEquals(held, root))
                        owners[held] = owners.ContainsKey(held.Owner!) ? held.Owner : ItemOwners.First(lists, inDocument: static _ => false);
                }
                return owners;

                // Notes `value`, which `holder` holds whoever owns it, to be copied when another owns it.
                void HeldAsItIs(StandInObject holder, object? value)
                {
                    if (value is not StandInObject { Owner: not null } held || ReferenceEquals(held.Owner, holder))
                        return;
                    holders ??= new Dictionary<StandInObject, List<StandInObject>>(ReferenceEqualityComparer.Instance);
                    if (holders.TryGetValue(held, out List<StandInObject>? lists))
                    {
                        if (!ReferenceEquals(lists[^1], holder))
                            lists.Add(holder);
                    }
                    else
                        holders.Add(held, [holder]);
                    if (owners.TryAdd(held, null))
                        found.Add(held);
                }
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
            /// met first, owned from the start by the copy of its owner in the
            /// copy (made first, outermost first, when not made yet): so
            /// whatever holds it in the copy, met before its owner or after,
            /// tells the object it owns from one it refers to (References.Note).
            /// </summary>
            private StandInObject CopyOf(StandInObject source)
            {
                if (_copies.TryGetValue(source, out StandInObject? known))
                    return known;
                if (!OwnerCopied(source))
                {
                    var chain = new List<StandInObject>();
                    for (StandInObject current = source; !OwnerCopied(current); current = _owners[current]!)
                        chain.Add(_owners[current]!);
                    for (int k = chain.Count - 1; k >= 0; k--)
                        Made(chain[k]);
                }
                return Made(source);
            }

            /// <summary>Whether `source` needs no copy of its owner made first: it is the source, or its owner's copy is made.</summary>
            private bool OwnerCopied(StandInObject source) =>
                _owners[source] is not StandInObject owner || _copies.ContainsKey(owner);

            private StandInObject Made(StandInObject source)
            {
                var copy = (StandInObject)StandInFactory.Create(source.GetType());
                copy.Owner = _owners[source] is StandInObject owner ? _copies[owner] : null;
                _copies.Add(source, copy);
                _counterparts?.Copied(source, copy);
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
            /// A value as the copy keeps it: an object the copy copies is
            /// copied, one with a counterpart is that counterpart, in a list
            /// of values too (a new list then), anything else shared.
            /// </summary>
            private object? Value(object? value) => value switch
            {
                StandInObject child when _owners.ContainsKey(child) => CopyOf(child),
                StandInObject other when _counterparts != null && _counterparts.TryGet(other, out StandInObject? counterpart) =>
                    counterpart,
                object?[] list => ValueLists.Mapped(list, Value),
                _ => StoredValues.Kept(value),
            };
        }
    }
}
