"""What the description expresses beyond plain rows: shared tables, overloads
borrowed from another type, item functions of another type, item writes with
and without slices, methods without arguments and the entry-count guard; each
checked on the loaded model and on what the generator builds from it: the table
rows, the overload order, the functions each type defines (and which of them
other sources call), the item functions the slot tables bind and the host
entries the item functions call."""

import unittest

from apigen_testing import declared, description, load_types, table  # first: it puts the generator on the path
from apigen import entries, model
from apigen.emit_cpp import ITEM_SLOTS, CppEmitter, ItemSlots, MemberFunction, MethodRow, PropertyRow

TABLES = description(
    declared("IElement", "interface", "10000001", "10000002", converters=["arg", "result"]),
    table("types.properties", name="owner_name", managed="OwnerName", type="string"),
    declared("IShapeLike", "interface", "20000001", "20000002", interfaces=["IElement"], validity=["IElement"],
             converters=["arg", "result"]),
    table("types.methods", name="render", managed="Render", overloads=[[], ["scale: float32"]]),
    table("types.methods", name="remove", managed="Remove"),
    table("types.methods", name="rename", managed="Rename", overloads=[["name: string"]]),
    table("types.properties", name="name", managed="Name", type="string", set=True),
    table("types.properties", name="lock", managed="Lock", type="IElement"),
    table("types.properties", name="owner_name", owner="IElement"),
    declared("IBoxLike", "interface", "30000001", "30000002", interfaces=["IShapeLike", "IElement"],
             validity=["IShapeLike", "IElement"], entries=6),
    table("types.methods", share="IShapeLike", only=["render", "remove"]),
    table("types.methods", name="fold", managed="Fold"),
    table("types.methods", share="IShapeLike", only=["rename"]),
    table("types.properties", name="depth", managed="Depth", type="int32"),
    table("types.properties", share="IShapeLike", **{"except": ["lock"]}),
    declared("BaseSheet", "class", "40000001", "40000002", converters=["result"]),
    table("types.methods", name="join", managed="Join", overloads=[[], ["other: IShapeLike"]]),
    declared("Sheet", "class", "50000001", "50000002", base="BaseSheet", validity=["BaseSheet"]),
    table("types.methods", name="join", managed="Join", overloads=[[], {"from": "BaseSheet", "overload": 1}]),
    declared("ElementCollection", "class", "60000001", "60000002",
             slots={"pattern": "counted", "element": "IElement", "read": True, "write": True}),
    declared("PlacedElementCollection", "class", "70000001", "70000002", base="ElementCollection",
             validity=["ElementCollection"], slots={"pattern": "counted", "items_of": "ElementCollection"}),
    declared("SlicedElementCollection", "class", "80000001", "80000002",
             slots={"pattern": "counted", "element": "IElement", "read": True, "write": True, "write_slice": True}),
)


def by_name(api, name):
    return next(t for t in api.types if t.name == name)


def entry_names(api, name):
    return [e.name for e in entries.type_entries(by_name(api, name), api)]


class SharedTablesTest(unittest.TestCase):
    def setUp(self):
        self.api = load_types(TABLES)

    def test_shared_rows_expand_in_place_in_the_owners_order(self):
        box = by_name(self.api, "IBoxLike")
        self.assertEqual([(m.name, m.owner) for m in box.methods],
                         [("render", "ostrel.pagora.IShapeLike"), ("remove", "ostrel.pagora.IShapeLike"),
                          ("fold", None), ("rename", "ostrel.pagora.IShapeLike")])

    def test_a_shared_table_keeps_the_owner_of_rows_it_shares_itself(self):
        box = by_name(self.api, "IBoxLike")
        self.assertEqual([(p.name, p.owner) for p in box.properties],
                         [("depth", None), ("name", "ostrel.pagora.IShapeLike"),
                          ("owner_name", "ostrel.pagora.IElement")])

    def test_shared_rows_bind_nothing_and_call_the_owners_functions(self):
        self.assertEqual(entry_names(self.api, "IBoxLike"),
                         ["call_000_Fold", "get_Depth", "btp_TypeOf", "btp_CastTo", "btp_CastAs",
                          "btp_IsAssignable"])
        emitter = CppEmitter(self.api)
        box = by_name(self.api, "IBoxLike")
        shape, element = "ostrel.pagora.IShapeLike", "ostrel.pagora.IElement"
        self.assertEqual(emitter.method_rows(box),
                         [MethodRow("render", shape, False, False), MethodRow("remove", shape, True, False),
                          MethodRow("fold", box.qualified, True, False), MethodRow("rename", shape, False, False)])
        self.assertEqual(emitter.property_rows(box),
                         [PropertyRow("depth", box.qualified, False), PropertyRow("name", shape, True),
                          PropertyRow("owner_name", element, False)])

    def test_share_rows_that_name_what_the_table_lacks_are_refused(self):
        for key in ("only", "except"):
            with self.subTest(key):
                text = TABLES.replace('only = ["rename"]', f'{key} = ["resize"]')
                with self.assertRaisesRegex(model.DescriptionError, "names 'resize', which its table does not list"):
                    load_types(text)

    def test_a_shared_owner_missing_from_the_validity_list_is_refused(self):
        text = TABLES.replace('validity = ["IShapeLike", "IElement"]\nentries', 'validity = ["IElement"]\nentries')
        with self.assertRaisesRegex(model.DescriptionError, "validity does not list IShapeLike, owner of 'render'"):
            load_types(text)


class EntryCountTest(unittest.TestCase):
    def test_a_table_that_binds_another_number_of_entries_is_refused_with_its_list(self):
        text = TABLES.replace("entries = 6", "entries = 7")
        with self.assertRaises(model.DescriptionError) as caught:
            load_types(text)
        self.assertIn("ostrel.pagora.IBoxLike: its host binds 7 entries by its tables, but the description gives 6: "
                      "call_000_Fold, get_Depth", str(caught.exception))


class BorrowedOverloadTest(unittest.TestCase):
    def setUp(self):
        self.api = load_types(TABLES)
        self.emitter = CppEmitter(self.api)

    def test_the_borrowing_type_binds_only_its_own_overloads(self):
        self.assertEqual(entry_names(self.api, "Sheet")[:1], ["call_000_Join"])
        self.assertNotIn("call_001_Join", entry_names(self.api, "Sheet"))
        self.assertEqual(entry_names(self.api, "BaseSheet")[:2], ["call_000_Join", "call_001_Join"])

    def test_the_group_tries_its_own_overload_then_the_other_types_function(self):
        sheet = by_name(self.api, "Sheet")
        join = next(m for m in sheet.methods if m.name == "join")
        self.assertEqual(self.emitter.overload_order(sheet, join),
                         [("ostrel.pagora.Sheet", 0), ("ostrel.pagora.BaseSheet", 1)])

    def test_the_borrowed_overload_is_a_reusable_function_of_its_owner(self):
        base, sheet = by_name(self.api, "BaseSheet"), by_name(self.api, "Sheet")
        # Only the overload another group tries is called from other sources.
        self.assertEqual([f for f in self.emitter.member_functions(base) if f.member == "join"],
                         [MemberFunction("overload", "join", 0, False), MemberFunction("overload", "join", 1, True),
                          MemberFunction("method", "join", None, False)])
        self.assertEqual([f for f in self.emitter.member_functions(sheet) if f.member == "join"],
                         [MemberFunction("overload", "join", 0, False), MemberFunction("method", "join", None, False)])
        # Every overload a group tries is defined by its owner, exported where the owner is another type.
        join = next(m for m in sheet.methods if m.name == "join")
        for owner, k in self.emitter.overload_order(sheet, join):
            with self.subTest(owner=owner, overload=k):
                defined = self.emitter.member_functions(next(t for t in self.api.types if t.qualified == owner))
                self.assertIn(MemberFunction("overload", "join", k, owner != sheet.qualified), defined)

    def test_borrowing_what_the_owner_lacks_is_refused(self):
        cases = [("an overload the owner lacks", "overload = 1 }", "overload = 2 }", "has no overload 2"),
                 ("an owner not in the validity list", 'validity = ["BaseSheet"]\n\n[[types.methods]]\nname = "join"',
                  'validity = []\n\n[[types.methods]]\nname = "join"', "validity does not list BaseSheet")]
        for label, old, new, expected in cases:
            with self.subTest(label):
                self.assertIn(old, TABLES)
                with self.assertRaisesRegex(model.DescriptionError, expected):
                    load_types(TABLES.replace(old, new))


class ItemFunctionsTest(unittest.TestCase):
    def setUp(self):
        self.api = load_types(TABLES)
        self.emitter = CppEmitter(self.api)

    def test_item_writes_without_slices_bind_the_checked_write_alone(self):
        self.assertEqual([n for n in entry_names(self.api, "ElementCollection") if n.startswith("btp_Sq")],
                         ["btp_SqGetItem", "btp_SqGetItemNoCheck", "btp_SqSetItem"])
        self.assertEqual([n for n in entry_names(self.api, "SlicedElementCollection") if n.startswith(("btp_Sq", "btp_Mp"))],
                         ["btp_SqGetItem", "btp_SqGetItemNoCheck", "btp_SqSetItem", "btp_SqSetItemNoChek",
                          "btp_MpSetItemsSizable"])
        # The item functions call the host entries they name: the write of a type without slices the checked one alone.
        calls = {name: (entries.item_reads(by_name(self.api, name)), entries.item_writes(by_name(self.api, name)))
                 for name in ("ElementCollection", "SlicedElementCollection")}
        self.assertEqual(calls, {
            "ElementCollection": (("btp_SqGetItem", "btp_SqGetItemNoCheck"), ("btp_SqSetItem",)),
            "SlicedElementCollection": (("btp_SqGetItem", "btp_SqGetItemNoCheck"), ("btp_SqSetItem", "btp_SqSetItemNoChek")),
        })

    def test_a_type_with_items_of_binds_no_item_entries_and_uses_the_others_functions(self):
        for pattern in ("counted", "indexed"):
            with self.subTest(pattern):
                api = load_types(TABLES.replace('slots = { pattern = "counted", items_of = "ElementCollection" }',
                                                f'slots = {{ pattern = "{pattern}", items_of = "ElementCollection" }}'))
                emitter = CppEmitter(api)
                elements, placed = by_name(api, "ElementCollection"), by_name(api, "PlacedElementCollection")
                self.assertFalse([n for n in entry_names(api, "PlacedElementCollection") if n.startswith("btp_Sq")])
                self.assertEqual(emitter.item_slots(placed),
                                 ItemSlots(elements.qualified, ("sq_item", "mp_subscript_sizable", "sq_ssitem")))
                self.assertEqual(emitter.item_slots(placed), emitter.item_slots(elements))
                # The owner's item functions are called from the other type's source; that type defines none.
                self.assertEqual([f for f in emitter.member_functions(elements) if f.kind in ITEM_SLOTS],
                                 [MemberFunction(slot, "", None, True) for slot in emitter.item_slots(elements).slots])
                self.assertFalse([f for f in emitter.member_functions(placed) if f.kind in ITEM_SLOTS])

    def test_item_functions_no_other_type_uses_stay_in_their_source(self):
        sliced = by_name(self.api, "SlicedElementCollection")
        self.assertEqual(self.emitter.member_functions(sliced),
                         [MemberFunction(slot, "", None, False) for slot in ITEM_SLOTS])

    def test_items_of_a_type_that_reads_no_items_is_refused(self):
        text = TABLES.replace('items_of = "ElementCollection"', 'items_of = "BaseSheet"').replace(
            'validity = ["ElementCollection"]', 'validity = ["ElementCollection", "BaseSheet"]')
        with self.assertRaisesRegex(model.DescriptionError, "items_of ostrel.pagora.BaseSheet, which reads no items"):
            load_types(text)


class NoArgumentsTest(unittest.TestCase):
    def test_a_single_empty_overload_is_called_without_arguments(self):
        api = load_types(TABLES)
        emitter = CppEmitter(api)
        shape = by_name(api, "IShapeLike")
        calls = {row.name: row.no_arguments for row in emitter.method_rows(shape)}
        # An empty overload inside a group keeps the group's parsing.
        self.assertEqual(calls, {"render": False, "remove": True, "rename": False})
        # The function a row binds takes the row's form, in its own source and in the others that call it.
        methods = [f for f in emitter.member_functions(shape) if f.kind != "overload" and f.member in calls]
        self.assertEqual(methods, [MemberFunction("method", "render", None, True),
                                   MemberFunction("method without arguments", "remove", None, True),
                                   MemberFunction("method", "rename", None, True)])

    def test_every_row_binds_a_function_of_its_form(self):
        api = load_types(TABLES)
        emitter = CppEmitter(api)
        owners = {t.qualified: t for t in api.types}
        for t in api.types:
            for row in emitter.method_rows(t):
                with self.subTest(type=t.name, method=row.name):
                    defined = {(f.kind, f.member): f.exported for f in emitter.member_functions(owners[row.owner])}
                    form = ("method without arguments" if row.no_arguments else "method", row.name)
                    self.assertIn(form, defined)
                    if row.owner != t.qualified:  # another type's source defines it
                        self.assertTrue(defined[form])

if __name__ == "__main__":
    unittest.main()
