"""Math matrices and formulas in the stand-in: rows and columns inserted and
deleted with their cells, and the LaTeX and MathML of formulas built with the
constructors and the builders (a formula that would contain itself is
refused where it would, one that nests too deep where it is written)."""

import io
import unittest

import ostrel.pagora as p

mt = p.mathtext


def latex(*elements):
    """The LaTeX of a paragraph of one block holding the elements."""
    return mt.MathParagraph(mt.MathBlock(list(elements))).to_latex()


class MatrixTest(unittest.TestCase):
    def test_rows_and_columns_are_inserted_and_deleted_with_their_cells(self):
        matrix = mt.MathMatrixFactory().create_math_matrix(2, 2)
        self.assertIs(type(matrix), mt.MathMatrix)
        for cell, text in zip(matrix.get_children(), "abcd"):
            cell.add(mt.MathematicalText(text))
        self.assertEqual(latex(matrix), r"\begin{matrix}a&b\\c&d\end{matrix}")
        matrix.insert_column_after(0)
        matrix.insert_row_before(row_index=0)
        self.assertEqual((matrix.row_count, matrix.column_count, len(matrix.get_children())), (3, 3, 9))
        self.assertEqual(latex(matrix), r"\begin{matrix}&&\\a&&b\\c&&d\end{matrix}")
        matrix.set_columns_alignment(1, 2, mt.MathHorizontalAlignment.RIGHT)
        self.assertEqual([matrix.get_column_alignment(k) for k in range(3)],
                         [mt.MathHorizontalAlignment.CENTER, mt.MathHorizontalAlignment.RIGHT, mt.MathHorizontalAlignment.RIGHT])
        matrix.delete_column(0)
        matrix.delete_row(1)
        self.assertEqual(latex(matrix), r"\begin{matrix}&\\&d\end{matrix}")
        self.assertEqual(matrix.get_column_alignment(0), mt.MathHorizontalAlignment.RIGHT)
        refused = [(lambda: matrix.insert_row_after(2), "ArgumentOutOfRangeException"),
                   (lambda: matrix.set_columns_alignment(1, 2, mt.MathHorizontalAlignment.LEFT), "ArgumentOutOfRangeException"),
                   (lambda: mt.MathMatrix(1, 1).delete_row(0), "InvalidOperationException"),
                   (lambda: mt.MathMatrix(0, 3), "ArgumentOutOfRangeException")]
        for action, error in refused:
            with self.subTest(error):
                with self.assertRaisesRegex(RuntimeError, rf"^Proxy error\(System\.{error}\)"):
                    action()
        with self.assertRaisesRegex(OverflowError, "can't convert negative int to unsigned|negative"):
            matrix.set_columns_alignment(0, -1, mt.MathHorizontalAlignment.LEFT)
        self.assertEqual((matrix.row_count, matrix.column_count), (2, 2))


class RenderingTest(unittest.TestCase):
    """LaTeX and MathML of formulas built with the constructors and the builders."""

    def test_formulas_as_latex(self):
        t = mt.MathematicalText
        x, i, n = t("x"), t("i"), t("n")
        cases = [
            (t("a").divide("b"), r"\frac{a}{b}"),
            (t("a").divide("b", mt.MathFractionTypes.LINEAR), "a/b"),
            (t("x+1").divide("2", mt.MathFractionTypes.LINEAR), "{x+1}/2"),
            (x.set_sub_superscript_on_the_right("i", "2"), "x_{i}^{2}"),
            (x.set_sub_superscript_on_the_left("0", "1"), "{}_{0}^{1}x"),
            (t("x+y").set_superscript("n"), "{x+y}^{n}"),
            (x.radical("3"), r"\sqrt[3]{x}"),
            (x.set_superscript("2").nary(mt.MathNaryOperatorTypes.SUMMATION, "i=1", "n"), r"\sum_{i=1}^{n}{x^{2}}"),
            (x.integral(mt.MathIntegralTypes.SIMPLE, "0", "1"), r"\int_{0}^{1}{x}"),
            (x.as_argument_of_function(mt.MathFunctionsOfOneArgument.SIN), r"\sin{x}"),
            (x.as_argument_of_function(mt.MathFunctionsOfTwoArguments.LIM, x.join("\u2192").join("0")), r"\lim_{x\to0}{x}"),
            (mt.MathDelimiter(x).enclose("{", "}"), r"\left\{\left(x\right)\right\}"),
            (mt.MathBlock([x, i, n]).delimit(","), r"\left(x,i,n\right)"),
            (x.accent("\u20d7").overbar().to_border_box(), r"\boxed{\overline{\vec{x}}}"),
            (mt.MathGroupingCharacter(x.join("+").join(i)), r"\underbrace{x+i}"),
            (x.join("\u00b1").join(i).join("\u03b1"), r"x\pm i\alpha"),
            (mt.MathArray([x, i]), r"\begin{array}{c}x\\i\end{array}"),
            (mt.MathPhantom(x), "x"),
        ]
        for formula, text in cases:
            with self.subTest(text):
                self.assertEqual(latex(formula), text)

    def test_formulas_as_mathml(self):
        t = mt.MathematicalText
        cases = [
            (t("a").divide("b"), "<mfrac><mi>a</mi><mi>b</mi></mfrac>"),
            (t("x").set_superscript("2"), "<msup><mi>x</mi><mn>2</mn></msup>"),
            (t("x1").radical(None), "<msqrt><mrow><mi>x</mi><mn>1</mn></mrow></msqrt>"),
            (t("sin").function("x"), "<mrow><mi>sin</mi><mo>&#x2061;</mo><mi>x</mi></mrow>"),
            (t("k").nary(mt.MathNaryOperatorTypes.SUMMATION, "k", None),
             "<mrow><munder><mo>\u2211</mo><mi>k</mi></munder><mi>k</mi></mrow>"),
            (mt.MathBlock([t("a<b")]).enclose("[", "]"),
             "<mrow><mo>[</mo><mrow><mi>a</mi><mo>&lt;</mo><mi>b</mi></mrow><mo>]</mo></mrow>"),
        ]
        for formula, text in cases:
            with self.subTest(text):
                paragraph = mt.MathParagraph(mt.MathBlock(formula))
                stream = io.BytesIO()
                paragraph.write_as_math_ml(stream)
                self.assertEqual(stream.getvalue().decode(), f'<math xmlns="http://www.w3.org/1998/Math/MathML">{text}</math>')

    def test_a_formula_that_contains_itself_or_nests_too_deep_is_refused(self):
        block = mt.MathBlock()
        block.add(mt.MathematicalText("x"))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentException\): The formula contains itself\.$"):
            block.add(block.to_box())  # the box holds the block: refused where the loop would close
        self.assertEqual(latex(block), "x")
        nested = mt.MathematicalText("x")
        for _ in range(600):
            nested = nested.divide("2")
        with self.assertRaisesRegex(RuntimeError,
                                    r"^Proxy error\(System\.InvalidOperationException\): The formula nests deeper than 500 levels\."):
            latex(nested)
        self.assertEqual(latex(mt.MathBlock([mt.MathematicalText("x")]).to_box()), "x")


if __name__ == "__main__":
    unittest.main()
