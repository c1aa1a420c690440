"""Tables: a table of three columns whose header cells are merged into one,
with text in every cell and bold header text; after the round trip the grid
is shown row by row, each cell with its span."""

import ostrel.pagora as pagora

NAME = "Figures"
ROWS = [["Quarterly figures", "", ""], ["Region", "Revenue", "Costs"], ["North", "120", "80"], ["South", "95", "70"]]


def build(deck):
    table = deck.slides[0].shapes.add_table(40, 440, [160, 100, 100], [30, 24, 24, 24])
    table.name = NAME
    for row, texts in zip(table.rows, ROWS):
        for cell, text in zip(row, texts):
            cell.text_frame.text = text
    header = table.merge_cells(table.rows[0][0], table.rows[0][2], False)
    bold = pagora.PortionFormat()
    bold.font_bold = pagora.NullableBool.TRUE
    table.rows[0].set_text_format(bold)
    header.text_anchor_type = pagora.TextAnchorType.CENTER
    table.first_row = True


def show(deck):
    table = next(s for s in deck.slides[0].shapes if s.name == NAME)
    print(f"  table                   {len(table.rows)} rows, {len(table.columns)} columns")
    for row in table.rows:
        cells = []
        for cell in row:
            if cell.is_merged_cell and (cell.col_span, cell.row_span) == (1, 1):
                continue  # covered by a merged cell
            text = cell.text_frame.text
            bold = cell.text_frame.paragraphs[0].portions[0].portion_format.font_bold == pagora.NullableBool.TRUE
            span = f" (spans {cell.col_span})" if cell.col_span > 1 else ""
            cells.append(("*" if bold else "") + text + span)
        print(f"    {' | '.join(cells)}")
