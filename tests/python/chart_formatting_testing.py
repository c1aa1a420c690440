"""Child-interpreter runs for the chart-formatting tests: a new presentation
with a clustered column chart on its first slide, its parts bound to short
names, then rows of Python statements, each reported on its own with its
result and the journal lines (entry point and decoded arguments) it caused."""

import json

from api_description import declarations
from ostrel_testing import Journal, run_python

# The names every row can use.
PRELUDE = r'''
import json, os, types
import ostrel.pagora as p
c = p.charts
deck = p.Presentation()
slide = deck.slides[0]
chart = slide.shapes.add_chart(c.ChartType.CLUSTERED_COLUMN, 10, 20, 300, 200)
data = chart.chart_data
series = data.series[0]
point = series.data_points[0]
group = series.parent_series_group
axes = chart.axes
axis = axes.vertical_axis
iaxis = c.IAxis._cast_to(axis).value
labels = series.labels
label = labels[0]
ilabel = c.IDataLabel._cast_to(label).value
dlf = labels.default_data_label_format
idlf = c.IDataLabelFormat._cast_to(dlf).value
title = chart.chart_title
ititle = c.IChartTitle._cast_to(title).value
legend = chart.legend
ilegend = c.ILegend._cast_to(legend).value
text = chart.text_format
block = c.IChartTextBlockFormat._cast_to(text.text_block_format).value
para = c.IChartParagraphFormat._cast_to(text.paragraph_format).value
portion = text.portion_format
iportion = c.IChartPortionFormat._cast_to(portion).value
frame = axes.horizontal_axis.title.add_text_frame_for_overriding("Quarter")
marker = series.marker
imarker = c.IMarker._cast_to(marker).value
plot = chart.plot_area
iplot = c.IChartPlotArea._cast_to(plot).value
iformat = c.IFormat._cast_to(plot.format).value
wall = chart.back_wall
rotation = chart.rotation_3d
table = chart.chart_data_table
itable = c.IDataTable._cast_to(table).value
bars = group.up_down_bars
errors = series.error_bars_y_format
ierrors = c.IErrorBarsFormat._cast_to(errors).value
custom = point.error_bars_custom_values
lines = series.trend_lines
JOURNAL = os.environ["OSTREL_TEST_JOURNAL"]


def properties(cls):
    """The property names of a wrapper type's own dictionary, in table order."""
    return [name for name, value in vars(cls).items() if isinstance(value, types.GetSetDescriptorType)]


def _journal():
    with open(JOURNAL, encoding="utf-8") as f:
        return f.read().splitlines()


def _shown(value):
    if value is None or isinstance(value, (bool, int, float, str, bytes)):
        return repr(value)
    if isinstance(value, (list, tuple)):
        return repr(type(value)(_Shown(_shown(item)) for item in value))
    return f"<{type(value).__name__}>"


class _Shown(str):
    def __repr__(self):
        return str(self)


def _row(code):
    before = len(_journal())
    try:
        try:
            compiled = compile(code, "<row>", "eval")
        except SyntaxError:
            exec(compile(code, "<row>", "exec"), globals())
            shown = None
        else:
            shown = _shown(eval(compiled, globals()))
    except Exception as error:
        shown = f"{type(error).__name__}: {error}"
    calls = [line for line in _journal()[before:] if line.startswith(("WrpCs_", "SiApi"))]
    return [shown, calls]


print(json.dumps([_row(code) for code in ROWS]))
'''


def _type_names():
    """Managed wrapper class suffix ("Axis_E08F9108") to the type's name."""
    names = {}
    for _, _, entry in declarations():
        if "wrapper_id" in entry:
            names[entry["wrapper_id"]] = entry["name"]
    return names


TYPE_NAMES = _type_names()


def call_text(line):
    """A journal line as "<type>.<entry> <arguments>", without the receiver:
    "WrpCs_Axis_E08F9108.set_CrossAt self=... value=0.1" gives
    "Axis.set_CrossAt value=0.1"."""
    head, _, rest = line.partition(" ")
    wrapper, entry = head.split(".", 1)
    wrapper_id = wrapper.rsplit("_", 1)[-1]
    name = TYPE_NAMES.get(wrapper_id, wrapper.removeprefix("WrpCs_")) if wrapper.startswith("WrpCs_") else wrapper
    arguments = [word for word in rest.split(" ") if word and not word.startswith(("self=", "handle="))]
    return " ".join([f"{name}.{entry}"] + arguments)


def run_rows(rows, **env):
    """Runs the statements in a child interpreter after the prelude; for each,
    (its result, its journal lines as call_text gives them). A result is the
    repr of a plain value, "<TypeName>" for a wrapper, None for a statement,
    or "<Error>: <text>" for an exception."""
    journal = Journal()
    try:
        process = run_python(f"ROWS = {list(rows)!r}\n" + PRELUDE, OSTREL_TEST_JOURNAL=journal.path, **env)
        if process.returncode != 0:
            raise AssertionError(process.stderr.decode(errors="replace"))
        reported = json.loads(process.stdout.decode().splitlines()[-1])
    finally:
        journal.close()
    return [(shown, [call_text(line) for line in calls]) for shown, calls in reported]


class RowsMixin:
    """Checks a table of (statement, result, calls) rows run together in one
    child interpreter; calls None leaves the journal unchecked."""

    ROWS = ()

    @classmethod
    def setUpClass(cls):
        cls.outcomes = run_rows([row[0] for row in cls.ROWS])

    def test_rows(self):
        for (code, result, calls), (shown, made) in zip(self.ROWS, self.outcomes):
            with self.subTest(code):
                self.assertEqual(shown, result)
                if calls is not None:
                    self.assertEqual(made, calls)
