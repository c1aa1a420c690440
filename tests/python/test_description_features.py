"""Description features through the real module and runtime: methods without
arguments, static methods (validity before parsing, no receiver), the order
of the generic heads, and collections of strings refusing a bare str."""

import unittest

from ostrel_testing import NOT_INITIALIZED, PAGORA, binding_text, scenario

FONTS_LOADER = PAGORA + "WrpCs_FontsLoa_1B7793EE"
LAYOUT_SLIDES = PAGORA + "WrpCs_LayoutSl_611D0BFD"


class NoArgumentsTest(unittest.TestCase):
    def test_a_surplus_argument_meets_pythons_own_check(self):
        lines, calls = scenario(
            "pres = p.Presentation()\n"
            "pres.join_portions_with_same_formatting()\n"
            "for call in (lambda: pres.join_portions_with_same_formatting(1),\n"
            "             lambda: pres.join_portions_with_same_formatting(x=1)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e)\n")
        self.assertEqual(lines, ["Presentation.join_portions_with_same_formatting() takes no arguments (1 given)",
                                 "Presentation.join_portions_with_same_formatting() takes no keyword arguments"])
        self.assertEqual([c.split(" ")[0] for c in calls if "JoinPortions" in c],
                         ["WrpCs_Presenta_041D11ED.call_000_JoinPortionsWithSameFormatting"])


class StaticMethodTest(unittest.TestCase):
    def test_static_methods_run_without_a_receiver(self):
        lines, calls = scenario(
            "print(p.FontsLoader.clear_cache())\n"
            "p.FontsLoader.load_external_fonts(['/fonts/a', '/fonts/b'])\n"
            "p.FontsLoader.load_external_fonts(('/fonts/c',))\n")
        self.assertEqual(lines, ["None"])
        self.assertEqual([c.split(" ", 1)[0] for c in calls if "FontsLoa" in c and ".ctor_" not in c],
                         ["WrpCs_FontsLoa_1B7793EE.call_000_ClearCache",
                          "WrpCs_FontsLoa_1B7793EE.call_000_LoadExternalFonts",
                          "WrpCs_FontsLoa_1B7793EE.call_000_LoadExternalFonts"])
        self.assertNotIn("self=", " ".join(c for c in calls if "ClearCache" in c))

    def test_the_validity_record_is_consulted_before_the_arguments(self):
        lines, _ = scenario(
            "try:\n    p.FontsLoader.load_external_fonts(5)\nexcept TypeError as e:\n    print(e)\n",
            OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{FONTS_LOADER}:btp_TypeOf")
        self.assertEqual(lines, [binding_text(FONTS_LOADER, "btp_TypeOf")])


class StringCollectionTest(unittest.TestCase):
    def test_a_bare_str_or_bytes_is_no_collection_of_strings(self):
        lines, calls = scenario(
            "for value in ('/fonts', b'/fonts', bytearray(b'/fonts')):\n"
            "    try:\n        p.FontsLoader.load_external_fonts(value)\n"
            "    except TypeError as e:\n        print(e)\n")
        self.assertEqual(lines, ["can't build Array value from 'str'", "can't build Array value from 'bytes'",
                                 "can't build Array value from 'bytearray'"])
        self.assertFalse([c for c in calls if "LoadExternalFonts" in c])


class BorrowedItemSlotTest(unittest.TestCase):
    """A master's layout collection reads its items through the functions of
    the layout collection it derives from, and binds no item entries itself."""

    def test_items_are_read_through_the_other_types_entries(self):
        lines, calls = scenario(
            "layouts = p.Presentation().masters[0].layout_slides\n"
            "print(type(layouts).__name__, type(layouts[0]).__name__, len(layouts[0:1]))\n")
        self.assertEqual(lines, ["MasterLayoutSlideCollection LayoutSlide 1"])
        layouts = [c.split(" ", 1)[0] for c in calls if ".btp_SqGetItem" in c and "WrpCs_MasterSl" not in c]
        self.assertEqual(layouts, ["WrpCs_LayoutSl_611D0BFD.btp_SqGetItem",
                                   "WrpCs_LayoutSl_611D0BFD.btp_SqGetItemNoCheck"])

    def test_a_failed_item_entry_of_the_other_type_refuses_the_collection(self):
        lines, _ = scenario(
            "master = p.Presentation().masters[0]\n"
            "try:\n    master.layout_slides\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n",
            OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{LAYOUT_SLIDES}:btp_SqGetItem")
        self.assertEqual(lines, [NOT_INITIALIZED, binding_text(LAYOUT_SLIDES, "btp_SqGetItem")])


class GenericHeadsTest(unittest.TestCase):
    def test_heads_come_in_the_tables_order(self):
        import ostrel.pagora as p  # noqa: imported here, the runtime stays in this process
        collection = ["append", "remove", "clear", "extend", "contains", "count", "copy"]
        listing = ["extend", "insert", "pop", "index", "count", "sort", "reverse", "copy", "append", "remove",
                   "clear", "contains"]
        for owner, heads in ((p.effects.ImageTransformOperationCollection, collection),
                             (p.animation.BehaviorPropertyCollection, listing)):
            with self.subTest(owner.__name__):
                self.assertEqual([name for name in vars(owner) if name in heads], heads)


if __name__ == "__main__":
    unittest.main()
