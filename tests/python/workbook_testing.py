"""Helpers of the workbook suites: a workbook in the stand-in's own workbook
format, as data and as the bytes of its file."""

import json

WORKBOOK = {
    "format": "ostrel.pagora stand-in workbook", "version": 1,
    "worksheets": [
        {"name": "Sales", "cells": {"A1": "Fruit", "B1": "Sold", "A2": "Apples", "B2": 12, "A3": "Pears", "B3": 7.5,
                                    "C3": True, "A4": "=SUM(B2:B3)"},
         "hidden_rows": [2], "charts": [{"name": "Sold fruit", "type": "PIE"}, {"name": "Trend"}]},
        {"name": "Notes", "cells": {"B2": "checked"}},
    ],
}


def workbook_bytes(book=WORKBOOK):
    return json.dumps(book).encode()
