using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The one rule by which a document leaves out what a reader rebuilds by
    /// itself. A read of a property that holds nothing makes the property's
    /// child anew: a new object of its type, owned by the object read, given
    /// what its OnMade gives a new one (a chart's data its sample, a theme
    /// its schemes, a seeded collection its items, most formats nothing). So
    /// a child that is still exactly such a new object is not written, and
    /// the reopened document makes it again when it is first read. A child
    /// is left out when
    ///
    /// - it is owned by the object whose property holds it, and the property
    ///   is one the API only reads (one it sets reads None while unset) and
    ///   has no mark (a back-reference, an optional object or an identifier
    ///   reads otherwise when it holds nothing);
    /// - it equals a twin made as a first read makes it (a new object of its
    ///   type with the same owner, then its OnMade): the same types, the
    ///   same values, the same items, the objects it owns equal in turn (its
    ///   own children that are left out by this rule too count as absent),
    ///   and it keeps no state of its own (IDocumentState);
    /// - nothing outside it refers to it or to anything under it (an
    ///   identity that the document must keep), nothing under it owns what
    ///   it does not hold (a workbook the cell collections it made, written
    ///   where they are held, naming it), and nothing under it refers to
    ///   anything outside it (what it would be made from again may have
    ///   changed by the time it is read).
    ///
    /// A child that a new object of its owner's type is made with (its
    /// OnMade makes it: a chart's data, a theme's schemes) may so be absent
    /// from an owner read back, though code that reaches it without making
    /// it (LibraryCalls.Kept) counts on it; such a read makes it
    /// (ChildrenOfNew), so the owner holds it again as it was.
    ///
    /// Values other than objects are always written: whether a property
    /// holds a value at all is observable where a value set to the type's
    /// default reads otherwise than no value (a first slide number, an Object
    /// value, a layout placed by hand), so every value the API stored
    /// round-trips as it is.
    ///
    /// The references are found once, over the owner tree of the document's
    /// root, before anything is written (DocumentReferences). A twin is made
    /// for each child, but once per type and value for a type whose new
    /// objects take no more than that value from their owner (MadeFromOwner:
    /// a chart's data its chart's type), and reused until a comparison with
    /// it makes another twin (whose OnMade might change it). Each twin is
    /// compared without recursion, and a chain of children inside children
    /// is followed at most MaxNesting deep (deeper, a child is written, which
    /// is always correct).
    /// </summary>
    internal sealed class RebuiltChildren
    {
        private const int MaxNesting = 32;

        private static readonly ConcurrentDictionary<Type, IReadOnlyDictionary<string, Type>> s_childrenOfNew = new();
        private static readonly IReadOnlyDictionary<string, Type> s_none = new Dictionary<string, Type>();
        [ThreadStatic] private static HashSet<Type>? t_finding; // the types whose new objects are being made to find their children

        private readonly DocumentReferences _document;
        private readonly Stack<Comparison> _idle = new(); // comparisons not under way, their tables reused from child to child
        private readonly Dictionary<(Type, object), StandInObject> _twins = new(); // by type and MadeFromOwner, the twins made
        private int _twinsMade;
        private int _nesting;

        public RebuiltChildren(DocumentReferences document) => _document = document;

        /// <summary>
        /// The children (property and type) that every new object of `type`
        /// is made with: those its OnMade makes, found once per type on a new
        /// object without an owner (while that runs, a read of the same
        /// type's children finds none).
        /// </summary>
        public static IReadOnlyDictionary<string, Type> ChildrenOfNew(Type type)
        {
            if (s_childrenOfNew.TryGetValue(type, out IReadOnlyDictionary<string, Type>? known))
                return known;
            if (t_finding?.Contains(type) == true || !OverridesOnMade(type))
                return s_none;
            (t_finding ??= new HashSet<Type>()).Add(type);
            var children = new Dictionary<string, Type>(StringComparer.Ordinal);
            try
            {
                var made = (StandInObject)StandInFactory.Create(type);
                made.OnMade();
                foreach (KeyValuePair<string, object?> entry in made.PropertyStore)
                {
                    if (entry.Value is StandInObject child && ReferenceEquals(child.Owner, made))
                        children[entry.Key] = child.GetType();
                }
            }
            catch (Exception)
            {
                children.Clear(); // a new object that needs an owner to be made: none is counted on
            }
            finally
            {
                t_finding.Remove(type);
            }
            return s_childrenOfNew.GetOrAdd(type, children);
        }

        private static bool OverridesOnMade(Type type) =>
            type.GetMethod(nameof(StandInObject.OnMade), BindingFlags.Instance | BindingFlags.NonPublic)?.DeclaringType !=
            typeof(StandInObject);

        /// <summary>
        /// Whether `value`, held in `property` of `holder`, is a child a reader
        /// makes again by itself; never one a reader requires to be written
        /// (a presentation's slides and masters, empty ones too: SlideTree.IsAlwaysWritten).
        /// </summary>
        public bool IsRebuilt(StandInObject holder, string property, object? value) =>
            value is StandInObject child && ReferenceEquals(child.Owner, holder) && UnstoredChildren.ReadsAsChild(holder.GetType(), property) &&
            !SlideTree.IsAlwaysWritten(holder, property) && IsNew(child);

        /// <summary>Whether `child` equals a new object made for its owner, and no reference crosses its bounds.</summary>
        private bool IsNew(StandInObject child)
        {
            if (_nesting >= MaxNesting || child is IDocumentState)
                return false;
            _nesting++;
            try
            {
                if (!OverridesOnMade(child.GetType()))
                    return HoldsOnlyRebuilt(child);
                Comparison comparison = _idle.Count > 0 ? _idle.Pop() : new Comparison(this);
                try
                {
                    object? madeFrom = child.MadeFromOwner;
                    (Type, object) shared = (child.GetType(), madeFrom!);
                    StandInObject twin = madeFrom != null && _twins.TryGetValue(shared, out StandInObject? made) ? made : MadeAnew(child);
                    int twinsMade = _twinsMade;
                    bool equal = comparison.Equal(child, twin);
                    if (madeFrom != null)
                    {
                        if (_twinsMade == twinsMade)
                            _twins[shared] = twin;
                        else
                            _twins.Remove(shared); // made anew next time: an OnMade run while comparing may have changed it
                    }
                    return equal;
                }
                finally
                {
                    _idle.Push(comparison);
                }
            }
            finally
            {
                _nesting--;
            }
        }

        /// <summary>A new object as a first read would make `child` again.</summary>
        private StandInObject MadeAnew(StandInObject child)
        {
            _twinsMade++;
            return Properties.MadeAnew(child.Owner!, child.GetType());
        }

        /// <summary>
        /// Whether a child of a type whose new objects hold nothing is as new:
        /// it holds no items and no values but children left out in turn, and
        /// nothing outside it refers to it (the comparison with an empty twin,
        /// without making one).
        /// </summary>
        private bool HoldsOnlyRebuilt(StandInObject child)
        {
            if (child.HeldItems.Length != 0 || _document.IsReferredFromOutside(child, child) || _document.OwnsUnheld(child))
                return false;
            foreach (KeyValuePair<string, object?> entry in child.PropertyStore)
            {
                if (!IsRebuilt(child, entry.Key, entry.Value))
                    return false;
            }
            return true;
        }

        /// <summary>Whether two values that are no objects read back the same: of one type, equal to the bit (a float's sign, a decimal's scale, a time's kind).</summary>
        private static bool SamePlainValue(object? kept, object? twin) => (kept, twin) switch
        {
            (null, null) => true,
            (null, _) or (_, null) => false,
            _ when kept.GetType() != twin.GetType() => false,
            (float a, float b) => BitConverter.SingleToInt32Bits(a) == BitConverter.SingleToInt32Bits(b),
            (double a, double b) => BitConverter.DoubleToInt64Bits(a) == BitConverter.DoubleToInt64Bits(b),
            (decimal a, decimal b) => decimal.GetBits(a).AsSpan().SequenceEqual(decimal.GetBits(b)),
            (DateTime a, DateTime b) => a.Ticks == b.Ticks && a.Kind == b.Kind,
            (DateTimeOffset a, DateTimeOffset b) => a.Ticks == b.Ticks && a.Offset == b.Offset,
            (byte[] a, byte[] b) => a.AsSpan().SequenceEqual(b),
            (float[] a, float[] b) => MemoryMarshal.Cast<float, int>(a).SequenceEqual(MemoryMarshal.Cast<float, int>(b)),
            _ => kept.Equals(twin),
        };

        /// <summary>
        /// One comparison of a child (and what it owns) with its twin, pair by
        /// pair from a queue; references are checked once every pair is known.
        /// </summary>
        private sealed class Comparison
        {
            private readonly RebuiltChildren _rule;
            private readonly Dictionary<StandInObject, StandInObject> _pairs = new(ReferenceEqualityComparer.Instance);
            private readonly Queue<(StandInObject Kept, StandInObject Twin)> _unmatched = new();
            private readonly List<(StandInObject Kept, StandInObject Twin)> _references = new();
            private StandInObject _root = null!;

            public Comparison(RebuiltChildren rule) => _rule = rule;

            /// <summary>Whether `root` (a kept child) and `twin` hold the same.</summary>
            public bool Equal(StandInObject root, StandInObject twin)
            {
                _root = root;
                try
                {
                    return Compared(twin);
                }
                finally
                {
                    _pairs.Clear();
                    _unmatched.Clear();
                    _references.Clear();
                    _root = null!;
                }
            }

            private bool Compared(StandInObject twin)
            {
                if (!Pair(_root, twin))
                    return false;
                while (_unmatched.TryDequeue(out (StandInObject Kept, StandInObject Twin) next))
                {
                    if (!Same(next.Kept, next.Twin))
                        return false;
                }
                foreach ((StandInObject target, StandInObject twinTarget) in _references)
                {
                    if (!(_pairs.TryGetValue(target, out StandInObject? paired) && ReferenceEquals(paired, twinTarget)))
                        return false;
                }
                return true;
            }

            /// <summary>Notes that `kept` stands where `twin` does; false when it already stands for another.</summary>
            private bool Pair(StandInObject kept, StandInObject twin)
            {
                if (_pairs.TryGetValue(kept, out StandInObject? paired))
                    return ReferenceEquals(paired, twin);
                if (kept.GetType() != twin.GetType() || kept is IDocumentState)
                    return false;
                _pairs.Add(kept, twin);
                _unmatched.Enqueue((kept, twin));
                return true;
            }

            /// <summary>Whether two paired objects hold the same: their values and items, and nothing from outside refers to `kept`.</summary>
            private bool Same(StandInObject kept, StandInObject twin)
            {
                ReadOnlySpan<object?> keptItems = kept.HeldItems, twinItems = twin.HeldItems;
                if (_rule._document.IsReferredFromOutside(kept, _root) || _rule._document.OwnsUnheld(kept) || keptItems.Length != twinItems.Length)
                    return false;
                for (int k = 0; k < keptItems.Length; k++)
                {
                    if (!SameValue(kept, keptItems[k], twin, twinItems[k]))
                        return false;
                }
                // A property only one of them holds must hold a child that is left out (it reads the same when absent).
                foreach (KeyValuePair<string, object?> entry in kept.PropertyStore)
                {
                    if (twin.PropertyStore.TryGetValue(entry.Key, out object? other)
                            ? !SameValue(kept, entry.Value, twin, other)
                            : !_rule.IsRebuilt(kept, entry.Key, entry.Value))
                        return false;
                }
                foreach (KeyValuePair<string, object?> entry in twin.PropertyStore)
                {
                    if (!kept.PropertyStore.TryGetValue(entry.Key, out _) && !_rule.IsRebuilt(twin, entry.Key, entry.Value))
                        return false;
                }
                return true;
            }

            private bool SameValue(StandInObject keptHolder, object? kept, StandInObject twinHolder, object? twin)
            {
                switch (kept)
                {
                    case StandInObject child when ReferenceEquals(child.Owner, keptHolder):
                        return twin is StandInObject other && ReferenceEquals(other.Owner, twinHolder) && Pair(child, other);
                    case StandInObject target:
                        if (twin is not StandInObject otherTarget || !DocumentReferences.IsUnder(target, _root))
                            return false; // a reference out of the child
                        _references.Add((target, otherTarget));
                        return true;
                    case object?[] values:
                        if (twin is not object?[] others || others.Length != values.Length)
                            return false;
                        for (int k = 0; k < values.Length; k++)
                        {
                            if (!SameValue(keptHolder, values[k], twinHolder, others[k]))
                                return false;
                        }
                        return true;
                    default:
                        return SamePlainValue(kept, twin);
                }
            }
        }
    }
}
