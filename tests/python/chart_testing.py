"""Helper of the chart suites: a new presentation with a chart on its first slide."""

import ostrel.pagora as p


def new_chart(kind=p.charts.ChartType.CLUSTERED_COLUMN):
    """A new presentation and a chart of the kind added to its first slide at (10, 20), 300 by 200."""
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_chart(kind, 10, 20, 300, 200)
