"""Themes through the module: the master theme's schemes, owners and
read-only members, the theme manager of each kind of owner, the arguments of
names, effective views, override themes and colour schemes checked before
the call, the colours and fonts of the schemes by type, the read-only style
collections against Python's lists, the member calls against the journal,
failed bindings of each validity chain and loops that must not leak (what
themes do is the stand-in's, in tests/standin/test_theme_behaviour.py)."""

import operator
import unittest

import ostrel.solenx

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, refusal, run_journaled
from theme_testing import COLOURS, STYLE, ThemeCase, hex_rgb, rgb

T = p.theme
Color = ostrel.solenx.Color
PRELUDE = "import ostrel.pagora as p, ostrel.solenx\nT = p.theme\ndeck = p.Presentation()\n"


def scenario(code, **env):
    """Runs code after PRELUDE in a child interpreter with the journal on; its
    printed lines and the journal lines of the generated wrappers."""
    return run_journaled(PRELUDE + code, **env)


class ThemeTest(ThemeCase):
    def test_the_master_theme_holds_its_schemes_and_leads_back_to_its_master(self):
        theme, deck = self.theme, self.deck
        self.assertIs(type(theme), T.MasterTheme)
        self.assertIsInstance(theme, T.Theme)
        self.assertEqual(theme, deck.master_theme)
        self.assertEqual((theme.name, theme.presentation), ("Office Theme", deck))
        kinds = {"color_scheme": T.ColorScheme, "font_scheme": T.FontScheme, "format_scheme": T.FormatScheme,
                 "extra_color_schemes": T.ExtraColorSchemeCollection, "as_i_theme": T.MasterTheme,
                 "as_i_presentation_component": T.MasterTheme}
        for name, kind in kinds.items():
            with self.subTest(name):
                self.assertIs(type(getattr(theme, name)), kind)
        self.assertEqual(theme.as_i_theme, theme)
        master = deck.masters[0]
        self.assertEqual((theme.color_scheme.slide, theme.format_scheme.slide), (master, master))
        self.assertEqual(theme.color_scheme.presentation, deck)
        self.assertEqual(theme.color_scheme.as_i_slide_component, theme.color_scheme)
        for read_only in ("color_scheme", "font_scheme", "format_scheme", "extra_color_schemes", "presentation",
                          "as_i_theme"):
            with self.subTest(read_only), self.assertRaises(AttributeError):
                setattr(theme, read_only, None)

    def test_name_takes_str_or_none(self):
        for value in ("Night", "", None):
            with self.subTest(value):
                self.theme.name = value
                self.assertEqual(self.theme.name, value)
        with self.assertRaises(TypeError) as caught:
            self.theme.name = 5
        self.assertEqual(str(caught.exception), "can't build String from 'int'")
        self.assertIsNone(self.theme.name)

    def test_effective_view_arguments_are_checked_before_the_call(self):
        view = self.theme.get_effective()
        formats = view.format_scheme
        for call, text in [(lambda: view.get_color_scheme(), "function missing required argument 'style_color' (pos 1)"),
                           (lambda: formats.get_fill_styles(STYLE, color=STYLE), "function takes at most 1 argument (2 given)"),
                           (lambda: formats.get_line_styles(STYLE, STYLE), "function takes at most 1 argument (2 given)")]:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))
        with self.assertRaises(AttributeError):
            view.font_scheme.name = "x"

    def test_override_theme_arguments_are_checked_before_the_call(self):
        theme = self.deck.slides[0].theme_manager.override_theme
        cases = [(lambda: theme.init_color_scheme_from(3), "can't build IColorScheme value from 'int'"),
                 (lambda: theme.init_font_scheme_from(self.theme.color_scheme),
                  "can't build IFontScheme value from 'ostrel.pagora.theme.ColorScheme'"),
                 (lambda: theme.init_format_scheme_from(scheme=None), "function missing required argument 'format_scheme' (pos 1)"),
                 (lambda: theme.init_color_scheme_from(), "function missing required argument 'color_scheme' (pos 1)"),
                 (lambda: theme.init_color_scheme(1), "OverrideTheme.init_color_scheme() takes no arguments (1 given)")]
        for call, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(.*ArgumentNullException.*colorScheme"):
            theme.init_color_scheme_from(None)
        self.assertIs(theme.is_empty, True)

    def test_no_type_of_the_module_can_be_constructed(self):
        for kind in (T.Theme, T.MasterTheme, T.OverrideTheme, T.ITheme, T.IMasterTheme, T.IOverrideTheme,
                     T.IThemeEffectiveData, T.SlideThemeManager, T.IThemeable, T.ColorScheme, T.EffectStyle,
                     T.IFillFormatCollection, T.ExtraColorSchemeCollection):
            with self.subTest(kind.__name__), self.assertRaises(TypeError) as caught:
                kind()
            self.assertEqual(str(caught.exception), "type has no available constructor")


class ThemeManagerTest(ThemeCase):
    def test_each_owner_has_the_manager_of_its_kind(self):
        deck = self.deck
        slide = deck.slides[0]
        notes = slide.notes_slide_manager.add_notes_slide()
        chart = slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 10, 20, 300, 200)
        owners = [(slide, T.SlideThemeManager), (slide.layout_slide, T.LayoutSlideThemeManager),
                  (notes, T.NotesSlideThemeManager), (chart, T.ChartThemeManager), (deck.masters[0], T.MasterThemeManager)]
        for owner, kind in owners:
            with self.subTest(kind.__name__):
                manager = owner.theme_manager
                self.assertIs(type(manager), kind)
                self.assertIsInstance(manager, T.BaseThemeManager)
                self.assertEqual(isinstance(manager, T.BaseOverrideThemeManager), kind is not T.MasterThemeManager)
                self.assertIs(type(manager.as_i_theme_manager), kind)
                self.assertEqual(manager.as_i_theme_manager, manager)
                effective = owner.create_theme_effective()
                self.assertEqual(rgb(effective.get_color_scheme(STYLE).accent1), hex_rgb(0x4472C4))
        with self.assertRaises(AttributeError):
            notes.theme_manager.is_override_theme_enabled = True

    def test_master_override_arguments_are_checked_before_the_call(self):
        manager = self.deck.masters[0].theme_manager
        with self.assertRaises(TypeError) as caught:
            manager.is_override_theme_enabled = 1
        self.assertEqual(str(caught.exception), "can't build bool from 'int'")
        with self.assertRaises(TypeError) as caught:
            manager.override_theme = self.deck.slides[0].theme_manager.override_theme
        self.assertEqual(str(caught.exception), "can't build IMasterTheme value from 'ostrel.pagora.theme.OverrideTheme'")

    def test_apply_color_scheme_arguments_are_checked_before_the_call(self):
        extras = self.deck.master_theme.extra_color_schemes
        slide_manager = self.deck.slides[0].theme_manager
        cases = [(lambda: slide_manager.apply_color_scheme(3), "can't build IExtraColorScheme value from 'int'"),
                 (lambda: slide_manager.apply_color_scheme(extras[0], extra=None), "function takes at most 1 argument (2 given)"),
                 (lambda: slide_manager.apply_color_scheme(), "function missing required argument 'scheme' (pos 1)")]
        for call, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))


class CallTableTest(unittest.TestCase):
    def test_members_reach_their_owners_entries_with_the_decoded_arguments(self):
        code = ("theme = deck.master_theme\n"
                "c = ostrel.solenx.Color.from_argb(255, 1, 2, 3)\n"
                "rows = [\n"
                "  lambda: setattr(theme, 'name', None),\n"
                "  lambda: theme.get_effective().get_color_scheme(style_color=c),\n"
                "  lambda: theme.presentation,\n"
                "  lambda: theme.as_i_theme,\n"
                "  lambda: T.IMasterTheme._cast_to(theme).value.name,\n"
                "  lambda: T.IMasterTheme._cast_to(theme).value.font_scheme,\n"
                "  lambda: theme.color_scheme.slide,\n"
                "  lambda: T.IColorScheme._cast_to(theme.color_scheme).value.slide,\n"
                "  lambda: deck.slides[0].theme_manager.override_theme.init_color_scheme_from(theme.color_scheme),\n"
                "  lambda: setattr(deck.masters[0].theme_manager, 'is_override_theme_enabled', True),\n"
                "  lambda: deck.slides[0].theme_manager.apply_color_scheme(None),\n"
                "  lambda: T.IThemeManager._cast_to(deck.slides[0].theme_manager).value.create_theme_effective(),\n"
                "  lambda: theme.font_scheme.major.set_script_font('Jpan', 'Yu Gothic'),\n"
                "  lambda: theme.get_effective().format_scheme.get_fill_styles(c),\n"
                "]\n"
                "for row in rows:\n"
                "    T.IThemeable._type_of()\n"
                "    try:\n        row()\n    except RuntimeError:\n        pass\n")
        _, calls = scenario(code)
        separator = "WrpCs_IThemeab_F7A62E8F.btp_TypeOf"
        rows, current = [], None  # the journal lines of each row, split at the separator call
        for line in calls:
            if line.startswith(separator):
                current = []
                rows.append(current)
            elif current is not None:
                current.append(line)
        expected = [  # the entry each row ends with, and what it was given
            "WrpCs_MasterTh_5056162D.set_Name self=<Ostrel.Pagora.Theme.MasterTheme> value=<null>",
            "WrpCs_IThemeEf_203E2972.call_000_GetColorScheme self=<Ostrel.StandIn.Unregistered.Theme.IThemeEffectiveDataImpl> "
            "style_color=Color [A=255, R=1, G=2, B=3]",
            "WrpCs_Theme_04ECDD53.get_Presentation self=<Ostrel.Pagora.Theme.MasterTheme>",
            "WrpCs_IMasterT_51D3F368.get_AsITheme self=<Ostrel.Pagora.Theme.MasterTheme>",
            "WrpCs_IMasterT_51D3F368.get_Name self=<Ostrel.Pagora.Theme.MasterTheme>",
            "WrpCs_ITheme_75BEE98D.get_FontScheme self=<Ostrel.Pagora.Theme.MasterTheme>",
            "WrpCs_ColorSch_1DC7857B.get_Slide self=<Ostrel.Pagora.Theme.ColorScheme>",
            "WrpCs_ISlideCo_432D516C.get_Slide self=<Ostrel.Pagora.Theme.ColorScheme>",
            "WrpCs_Override_60D4F227.call_000_InitColorSchemeFrom self=<Ostrel.Pagora.Theme.OverrideTheme> "
            "color_scheme=<Ostrel.Pagora.Theme.ColorScheme>",
            "WrpCs_MasterTh_034AE19F.set_IsOverrideThemeEnabled self=<Ostrel.Pagora.Theme.MasterThemeManager> value=True",
            "WrpCs_BaseOver_36322C05.call_000_ApplyColorScheme self=<Ostrel.Pagora.Theme.SlideThemeManager> scheme=<null>",
            "WrpCs_IThemeMa_9E0EF568.call_000_CreateThemeEffective self=<Ostrel.Pagora.Theme.SlideThemeManager>",
            "WrpCs_Fonts_F28F973D.call_000_SetScriptFont self=<Ostrel.Pagora.Fonts> script=Jpan font_name=Yu Gothic",
            "WrpCs_IFormatS_E72A0ED2.call_000_GetFillStyles self=<Ostrel.StandIn.Unregistered.Theme.IFormatSchemeEffectiveDataImpl> "
            "style_color=Color [A=255, R=1, G=2, B=3]",
        ]
        self.maxDiff = None
        self.assertEqual([row[-1] if row else None for row in rows], expected)
        # A ColorScheme is taken for an IColorScheme on its interface sets alone.
        self.assertFalse([line for line in rows[8] if "btp_IsAssignable" in line])


class SchemeTest(ThemeCase):
    def test_colours_are_editable_formats_on_the_scheme_and_values_on_its_view(self):
        scheme = self.theme.color_scheme
        interface = T.IColorScheme._cast_to(scheme).value
        self.assertIs(type(interface), T.IColorScheme)
        view = self.theme.get_effective().get_color_scheme(STYLE)
        for name, value in COLOURS:
            with self.subTest(name):
                color = getattr(scheme, name)
                self.assertIs(type(color), p.ColorFormat)
                self.assertEqual(getattr(interface, name), color)
                self.assertEqual(rgb(color.color), hex_rgb(value))
                self.assertIs(type(getattr(view, name)), Color)
                with self.assertRaises(AttributeError):
                    setattr(scheme, name, None)

    def test_font_scheme_name_takes_str_or_none(self):
        fonts = self.theme.font_scheme
        with self.assertRaises(TypeError) as caught:
            fonts.name = 5
        self.assertEqual(str(caught.exception), "can't build String from 'int'")

    def test_format_scheme_and_extra_schemes_read_only(self):
        formats = self.theme.format_scheme
        kinds = {"fill_styles": T.FillFormatCollection, "line_styles": T.LineFormatCollection,
                 "effect_styles": T.EffectStyleCollection, "background_fill_styles": T.FillFormatCollection}
        for name, kind in kinds.items():
            with self.subTest(name):
                self.assertIs(type(getattr(formats, name)), kind)
                with self.assertRaises(AttributeError):
                    setattr(formats, name, None)
        self.assertNotEqual(formats.fill_styles, formats.background_fill_styles)
        self.assertEqual([f.fill_type for f in formats.fill_styles], [p.FillType.SOLID, p.FillType.GRADIENT, p.FillType.GRADIENT])
        self.assertEqual(formats.fill_styles[0].solid_fill_color.scheme_color, p.SchemeColor.STYLE_COLOR)
        self.assertEqual(formats.as_i_slide_component, formats)
        extra = self.theme.extra_color_schemes[1]
        for name in ("name", "color_scheme"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(extra, name, None)


def protocol_failures(collection):
    """What each misuse of a read-only collection raises: (exception type, text) per case."""
    cases = {
        "past the end": lambda: collection[len(collection)],
        "before the start": lambda: collection[-len(collection) - 1],
        "INT32": lambda: collection[2 ** 31],
        "ssize": lambda: collection[2 ** 63],
        "float key": lambda: collection[1.5],
        "str key": lambda: collection["0"],
        "assignment": lambda: operator.setitem(collection, 0, collection[0]),
        "deletion": lambda: operator.delitem(collection, 0),
    }
    found = {}
    for name, call in cases.items():
        try:
            call()
        except Exception as error:  # noqa: BLE001 - the kind and text are what is compared
            found[name] = (type(error), str(error))
    return found


class StyleCollectionTest(unittest.TestCase):
    def setUp(self):
        self.deck = p.Presentation()
        theme = self.deck.master_theme
        view = theme.get_effective().format_scheme
        self.collections = {
            "fill_styles": theme.format_scheme.fill_styles, "line_styles": theme.format_scheme.line_styles,
            "effect_styles": theme.format_scheme.effect_styles,
            "background_fill_styles": theme.format_scheme.background_fill_styles,
            "extra_color_schemes": theme.extra_color_schemes,
            "effective fills": view.get_fill_styles(STYLE), "effective lines": view.get_line_styles(STYLE),
            "effective effects": view.get_effect_styles(STYLE),
        }

    def test_collections_against_python_lists(self):
        for name, collection in self.collections.items():
            with self.subTest(name):
                model = list(collection)
                n = len(model)
                self.assertGreater(n, 0)
                self.assertEqual(collection.length, n)
                self.assertEqual([collection[k] for k in range(-n, n)], [model[k] for k in range(-n, n)])
                self.assertEqual(len({type(item) for item in model + collection.copy() + [collection[0]]}), 1)
                for key in (slice(5, 2), slice(0, 0), slice(None, None, -1), slice(None, None, 2), slice(1, None)):
                    self.assertEqual(collection[key], model[key])
                self.assertEqual(collection.copy(), model)
                self.assertEqual(collection + [1], model + [1])
                self.assertEqual(collection * 2, model * 2)
                self.assertEqual(collection * 0, [])
                self.assertEqual((model[1] in collection, collection.contains(model[1]), collection.count(model[1])),
                                 (True, True, 1))
                self.assertEqual((None in collection, collection.count(None)), (False, 0))
                before = collection
                before += [1]
                self.assertIs(type(before), list)
                self.assertEqual(len(collection), n)
                self.assertFalse(hasattr(collection, "append"))
                found = protocol_failures(collection)
                kind = f"{type(collection).__module__}.{type(collection).__name__}"
                self.assertEqual(found, {
                    "past the end": (IndexError, "list index out of range"),
                    "before the start": (IndexError, "list index out of range"),
                    "INT32": (OverflowError, "the index (2147483648) is out of the INT32 range"),
                    "ssize": (IndexError, "cannot fit 'int' into an index-sized integer"),
                    "float key": (TypeError, "list indices must be integers or slices, not float"),
                    "str key": (TypeError, "list indices must be integers or slices, not str"),
                    "assignment": (TypeError, f"'{kind}' object does not support item assignment"),
                    "deletion": (TypeError, f"'{kind}' object doesn't support item deletion"),
                })

    def test_elements_types_and_casts(self):
        effects = self.collections["effect_styles"]
        style = effects[0]
        self.assertIs(type(style), T.EffectStyle)
        self.assertIs(type(style.effect_format), p.EffectFormat)
        self.assertIs(type(style.three_d_format), p.ThreeDFormat)
        self.assertNotIsInstance(style, T.IEffectStyle)
        self.assertNotIsInstance(self.collections["fill_styles"], T.IFillFormatCollection)
        self.assertIs(type(T.IEffectStyle._cast_to(style).value), T.IEffectStyle)
        self.assertIs(type(self.collections["effective effects"][0].three_d_format), p.IThreeDFormatEffectiveData)
        with self.assertRaises(TypeError) as caught:
            T.IEffectStyle._reinterpret_obj(style)
        self.assertEqual(str(caught.exception),
                         "cannot convert from  'ostrel.pagora.theme.EffectStyle' to 'ostrel.pagora.theme.IEffectStyle'")
        with self.assertRaises(TypeError) as caught:
            T.EffectStyle._reinterpret_obj(3)
        self.assertEqual(str(caught.exception), "_reinterpret_obj() expects a .Net Object argument, got a int object")
        self.assertEqual(T.FillFormatCollection._cast_as(None).code, 0)
        self.assertIs(T.IFillFormatCollection._is_assignable(None), False)
        self.assertIs(T.IFillFormatCollection._is_assignable(self.collections["fill_styles"]), True)
        # A collection class lists the adapters, so its views arrive as itself.
        self.assertEqual(self.collections["fill_styles"].as_i_collection, self.collections["fill_styles"])
        self.assertIs(type(self.collections["extra_color_schemes"].as_i_enumerable), T.ExtraColorSchemeCollection)
        self.assertIs(type(self.collections["effective fills"].as_i_collection), p._wrpgen._interop._IColWrapper)

    def test_indexes_and_slices_reach_their_entries(self):
        lines, calls = scenario(
            "fills = deck.master_theme.format_scheme.fill_styles\n"
            "print(len(fills[-1:0:-1]), len(fills[5:2]))\n"
            "print(type(fills[-1]).__name__)\n")
        reads = [line.split(" ")[0].split(".")[1] + " " + " ".join(line.split(" ")[2:])
                 for line in calls if "WrpCs_FillForm_17581DF3.btp_SqGet" in line]
        self.assertEqual(lines, ["2 0", "FillFormat"])
        self.assertEqual(reads, ["btp_SqGetItemNoCheck index=2", "btp_SqGetItemNoCheck index=1",
                                 "btp_SqGetItem index=2"])

    def test_a_failing_slice_read_discards_the_list(self):
        lines, _ = scenario(
            "fills = deck.master_theme.format_scheme.fill_styles\n"
            "try:\n    fills[0:2]\nexcept RuntimeError as e:\n    print(str(e).split(':')[0])\n"
            "print(type(fills[0]).__name__)\n",
            OSTREL_TEST_STANDIN_THROW="FillFormatCollection.btp_SqGetItemNoCheck")
        self.assertEqual(lines, ["Proxy error(Ostrel.WrpGen.Interop.StandIn.StandInTestException)", "FillFormat"])


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    NS = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Theme."
    CASES = [  # refused wrapper and entry, the read that fails, chained or its own, the read that still works
        (NS + "WrpCs_ITheme_75BEE98D:get_FontScheme", "deck.master_theme", "dependency", "deck.masters[0].theme_manager"),
        (NS + "WrpCs_BaseOver_36322C05:set_OverrideTheme", "deck.slides[0].theme_manager", "dependency",
         "deck.masters[0].theme_manager"),
        (NS + "WrpCs_IThemeMa_9E0EF568:call_000_ApplyColorScheme",
         "T.IMasterThemeManager._cast_to(deck.masters[0].theme_manager)", "dependency", "deck.masters[0].theme_manager"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ISlideCo_432D516C:get_Slide", "deck.master_theme.color_scheme", "dependency",
         "deck.master_theme.font_scheme"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_7F690FD2:GetEnumerator", "deck.master_theme.format_scheme.fill_styles",
         "dependency", "deck.master_theme.format_scheme.line_styles"),
        (NS + "WrpCs_FontSche_9BDE0FB4:set_Name", "deck.master_theme.font_scheme", "own",
         "deck.master_theme.format_scheme"),
    ]

    def prelude(self, make):
        return PRELUDE

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_theme_loops_do_not_leak(self):
        deck = p.Presentation()
        theme = deck.master_theme
        slide = deck.slides[0]

        def round_trip():
            theme.name = "Night"
            theme.color_scheme.accent1.color = STYLE
            view = slide.create_theme_effective()
            view.get_color_scheme(STYLE).accent1
            view.format_scheme.get_fill_styles(STYLE)[0:2]
            override = slide.theme_manager.override_theme
            override.init_color_scheme_from(theme.color_scheme)
            override.clear()
            list(theme.format_scheme.effect_styles)
            theme.font_scheme.major.get_script_font_map()

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
