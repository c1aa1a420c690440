using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Reading a property of a stand-in object, as its getter entry point
    /// does: the hand-written P_Get, otherwise the stored value, otherwise
    /// the property's rule (ObjectRules): a back-reference walks up the
    /// owners, an optional object is null, an identifier is given and kept,
    /// Count counts the items, a tri-state setting reads its NOT_DEFINED
    /// member, and otherwise, when `concrete` names the class of an API
    /// object, a child of that class is made, owned by the receiver and kept.
    /// Byte and float arrays come out as fresh copies.
    /// </summary>
    internal static class Properties
    {
        public static object? Read(object receiver, string property, Type? concrete)
        {
            PropertyKey key = PropertyKey.For(property);
            return Read(receiver, key, ObjectRules.Property(receiver.GetType(), key), concrete);
        }

        /// <summary>The read of an entry point, which holds the property's key and its rule for the receiver's type.</summary>
        public static object? Read(object receiver, PropertyKey property, PropertyRule rule, Type? concrete)
        {
            if (rule.Getter is not null)
                return StoredValues.Given(rule.Get(receiver));
            StandInObject store = StoreOf(receiver);
            if (store.PropertyStore.TryGetValue(property, out object? value))
                return StoredValues.Given(value);
            switch (rule.Unstored)
            {
                case UnstoredRead.BackReference:
                    var back = (BackReferenceAttribute)rule.Mark!;
                    return Owners.FirstOf(store, back.Target, back.IncludesReceiver);
                case UnstoredRead.Optional:
                    return null;
                case UnstoredRead.Identifier:
                    using (UndoLog.Upkeep())
                    {
                        object identifier = Identifiers.Next(store, (IdentifierAttribute)rule.Mark!);
                        store.PropertyStore[property] = identifier;
                        return identifier;
                    }
                case UnstoredRead.ItemCount:
                    return store.ItemList.Count;
                case UnstoredRead.NotDefined:
                    return rule.Unset;
            }
            return concrete == null ? null : MakeChild(store, property, concrete);
        }

        /// <summary>
        /// A new object of `concrete`, owned by `store` and kept under
        /// `property`; then its OnMade runs. What it adds to `store` and its
        /// deck (the entry, identifiers) is upkeep (UndoLog.Upkeep), as any
        /// read of the property would add it: it is never refused.
        /// </summary>
        internal static StandInObject MakeChild(StandInObject store, PropertyKey property, Type concrete)
        {
            using UndoLog.UpkeepScope upkeep = UndoLog.Upkeep();
            var child = (StandInObject)StandInFactory.Create(concrete);
            child.Owner = store;
            store.PropertyStore[property] = child;
            Identifiers.Give(child);
            child.OnMade();
            return child;
        }

        /// <summary>
        /// A new object of `concrete` as a first read would make it on `owner`
        /// (owned by it, then its OnMade), which the owner does not keep: the
        /// twin a kept child is compared with, or a child seen without being read.
        /// It is no object of the document: neither it nor what its OnMade
        /// makes takes identifiers from it (Identifiers.Withheld).
        /// </summary>
        internal static StandInObject MadeAnew(StandInObject owner, Type concrete)
        {
            var child = (StandInObject)StandInFactory.Create(concrete);
            child.Owner = owner;
            using (Identifiers.Withheld(child))
                child.OnMade();
            return child;
        }

        /// <summary>The receiver's property store; only stand-in objects have one.</summary>
        public static StandInObject StoreOf(object receiver) =>
            receiver as StandInObject ?? throw new NotSupportedException(
                $"{receiver.GetType().FullName} is no stand-in object and has no property store");
    }
}
