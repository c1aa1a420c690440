namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The kinds of damage a document of an earlier version may hold, each
    /// read by one rule: refused from the version whose writers could not
    /// write it (EarlierDamage.RefusedFrom), mended in every version before.
    /// A build writes back, in its own version, whatever its reader let in
    /// unmended from any older document; so a kind is refused only from a
    /// version no build that landed carried it into. Each kind says what the
    /// mend does.
    /// </summary>
    internal enum Damage
    {
        /// <summary>A presentation holding neither its slides nor its masters (builds before version 5 saved a deck opened with its document properties alone so): it opens with what it holds, and with no slides and no masters.</summary>
        WithoutSlidesOrMasters,

        /// <summary>An object listed twice in the list that owns it, or in a list of that list's kind too (a shape on two slides): the list that owns it keeps it once, in its first place. In a list that owns what it is handed (a colour's operations, a text's paragraphs, a VBA project's references) it is no damage: such a list holds a copy of its own at each other place, as a live one takes such an item (ItemCollection.TakesACopy), in every version; d1bbfee and cbd987f wrote a colour operation, and cbd987f a VBA reference, in two places into version 6.</summary>
        ListedAgain,

        /// <summary>A member of an object's node this reader does not know: passed over, as the readers of those versions did.</summary>
        UnknownMember,

        /// <summary>An owner given as no whole number, or before the object's type: passed over (the writers of version 5 wrote every owner as a whole number after the type).</summary>
        MalformedOwner,

        /// <summary>A name given twice in a list of named texts (a tag's): the last value, as the earlier readers read it.</summary>
        NameGivenTwice,

        /// <summary>An id outside its kind's range or held twice, or one implied past its range: a new one, the references following the object.</summary>
        IdOutOfPlace,

        /// <summary>An id under an object whose owner the read mends: a new one (the writers of version 5 never checked those ids).</summary>
        IdUnderAMendedOwner,

        /// <summary>An owner that holds items but holds neither the object nor a list of values with it (a text frame naming its slide's shape list): it keeps the owner it was read in.</summary>
        OwnerNotHolding,

        /// <summary>An owner that keeps a state of its own and does not hold the object (a stray custom XML part naming the parts collection): it keeps the owner it was read in (8a1629f did not check such owners and wrote them into version 5).</summary>
        StateOwnerNotHolding,

        /// <summary>An owner that names no object: it keeps the owner it was read in.</summary>
        OwnerNamesNoObject,

        /// <summary>An item of a list whose owner names no object (a VBA reference a new project was handed from the project it then replaced, which d1bbfee and cbd987f wrote naming the replaced project's list): the list that holds it, the one it was read in or else the first that lists it. d1bbfee and cbd987f wrote it into version 6. Where no list of the document holds it, it is the damage of an owner that names no object (OwnerNamesNoObject); an owner so given that lies under the item, or closes a loop, is refused as any named owner is (OwnerUnderIt).</summary>
        ItemOwnerNamesNoObject,

        /// <summary>An object held by a member that takes any value of the object its node lies in (a chart cell's value, a category's literal, a set effect's `to`, a list of values there), whose owner names no object: the member keeps it as its own, as a live one keeps a copy of such a value (a deck's signature, which the document keeps apart from its object graph; a VBA project's reference, once the deck let go of its project), and every other such member that refers to it gets a copy of its own (ReadObjects.SettingsOfTheirOwn). Where a list holds it too (a reference a rebuilt project was handed), the list owns it (ItemOwnerNamesNoObject) and the member gets a copy of its own. afe4295, cbd987f and d1bbfee wrote it, naming the deck's signature list or the list of the project let go of, into version 6.</summary>
        ValueOwnerNamesNoObject,

        /// <summary>An owner that lies under its object (a box its own text frame): it keeps the owner it was read in.</summary>
        OwnerUnderIt,

        /// <summary>An owner of a kind that may not own the object (a section its first slide): the owner the object's kind gives (OwnerKinds).</summary>
        OwnerOfAnotherKind,

        /// <summary>An item of a list that holds what it is handed, owned by an object that does not hold it (a sensitivity label naming the tag list), or an object held by one object alone and named by another of a kind that cannot hold it (a font rule list naming a portion): the owner its kind gives, the holder. bf2a792's reader let both in and wrote them into version 6. So is such a list that a property of its kind holds, owned by an object that does not hold it (a behaviour list naming the effect that gave it to another and then let it go: 6d16b58 wrote it into version 6): the holder.</summary>
        OwnedByANonHolder,

        /// <summary>A child of an object's own that another object holds as its own too (a notes slide's shapes given as the master's, a notes slide two notes managers name): the other holder gets a copy of its own. bf2a792 wrote it into version 6. So is such a child whose node lies under its holder and names another that holds such a child of its own in the same property: its holder keeps it (6f9a261 wrote the children it had so mended into version 6 naming the holder that got the copy).</summary>
        OwnChildHeldTwice,

        /// <summary>A setting (a link, a font, a format, a timing, a path, a colour) that one object holds and another owns (the value a holder was handed, written as a reference to the giver's, or as a node under the holder naming the giver), or that its owner holds under a second property too (a box's link given as its mouse-over link), wherever the store keeps it as a setting (HandOver.KeepsAsSetting: a property of a setting kind, a member typed object, a list of values there): the holder gets a copy of its own, and the owner keeps it under its first property. Every landed build wrote it, into version 6 too; a63965c wrote a value a member typed object was given (a set effect's `to`, a chart cell's value) as such a node. So is any value a member typed object holds whose node lies under its holder and names an owner that may hold its kind but does not hold it: the builds before a manager of the deck's parts (a timeline, a notes slide manager, chart data) was a part copied such a manager given to that member, and a63965c named the giver's owner (ReadObjects.WrittenAsACopy).</summary>
        SettingHeldByAnother,

        /// <summary>A setting (a link, a font, a format, a timing, a path, a colour) whose node lies under a holder that holds it as a setting (HandOver.KeepsAsSetting: in a property of a setting kind, a member typed object, a list of values there), and names as its owner an object that holds items, of a kind that may hold it, but holds it no longer (a link a box handed on to another box or a portion and then let go): the holder keeps it as its own. 6d16b58 wrote it into version 6. Named by an owner that holds no items (a font given to a chart cell whose giver took another since, as a63965c wrote it), it is the damage of a setting another owns (SettingHeldByAnother): the holder gets a copy of its own.</summary>
        SettingItsOwnerLetGo,

        /// <summary>A node of the deck's own type inside the deck (a value that named the deck): read as the deck itself.</summary>
        DeckAsAValue,

        /// <summary>A child of an object's own naming the object or an owner of it (a fraction's numerator naming the block the fraction lies in): dropped, and read as an unset one (any other value naming what its object lies in is a reference, no damage).</summary>
        OwnChildHoldingItsHolder,

        /// <summary>An object an effective view holds as its own that another object owns: a font its format holds (a portion format's Latin font, a theme's fonts' Latin font), or a scheme's view a theme view holds, owned by the scheme. Builds before a view held copies of what its format owns (88bdfad, 85394e4) wrote such a view, given to a member typed object, into version 6, the object's node under the format or under the view naming the format: the view keeps it as its own, a copy where its owner holds it still, so that it shows what it showed when it was given (ReadObjects.ViewsKeepTheirOwn).</summary>
        ViewHoldingAnothersObject,

        /// <summary>A list the API only reads whose owner holds such a list as a child of its own but does not hold it (a series group's series: builds before a group kept its series collection made one anew on each read, and 88bdfad and 85394e4 wrote one a member typed object held into version 6): the owner holds it as that child, and one more of the same owner is read as the one it holds (ObjectGraphReader.GiveNamedOwners).</summary>
        ListItsOwnerMadeAnew,
    }

    /// <summary>The one table of the versions from which each kind of Damage is refused.</summary>
    internal static class EarlierDamage
    {
        /// <summary>A version no document reaches: the kind is mended in every version.</summary>
        public const int Never = int.MaxValue;

        /// <summary>The first version whose reader refuses `damage`; a document of an earlier version is mended.</summary>
        public static int RefusedFrom(Damage damage) => damage switch
        {
            Damage.WithoutSlidesOrMasters or Damage.ListedAgain or Damage.UnknownMember or Damage.MalformedOwner or Damage.NameGivenTwice or
                Damage.IdOutOfPlace or Damage.OwnerNotHolding => DocumentFile.FirstStrictVersion,
            Damage.StateOwnerNotHolding or Damage.IdUnderAMendedOwner or Damage.OwnerNamesNoObject or Damage.OwnerUnderIt or
                Damage.OwnerOfAnotherKind or Damage.DeckAsAValue or Damage.OwnChildHoldingItsHolder => DocumentFile.FirstOwnedVersion,
            Damage.OwnedByANonHolder or Damage.OwnChildHeldTwice or Damage.SettingHeldByAnother or Damage.SettingItsOwnerLetGo or
                Damage.ViewHoldingAnothersObject or Damage.ListItsOwnerMadeAnew or Damage.ItemOwnerNamesNoObject or
                Damage.ValueOwnerNamesNoObject => Never,
            _ => throw new System.ArgumentOutOfRangeException(nameof(damage)),
        };

        /// <summary>Whether a document of `version` is refused for `damage` rather than mended.</summary>
        public static bool Refuses(int version, Damage damage) => version >= RefusedFrom(damage);
    }
}
