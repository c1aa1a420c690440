"""Builds the quadratic formula as math text on a slide, saves the
presentation to an in-memory stream, opens it again and prints the formula
read back as LaTeX and as MathML.

Run with: scripts/build && scripts/python examples/math_demo.py
"""

import io

import ostrel.pagora as pagora

mathtext = pagora.mathtext  # sub-modules are attributes of the package, not importable by name
SaveFormat = pagora.export.SaveFormat


def quadratic_formula():
    """x = (-b ± √(b² - 4ac)) / 2a, grown with the builders every math element has."""
    text = mathtext.MathematicalText
    discriminant = text("b").set_superscript("2").join("-4ac")
    square_root = mathtext.MathRadical(discriminant, None)  # no degree: a square root
    numerator = text("-b").join("\u00b1").join(square_root)
    return text("x").join("=").join(numerator.divide("2a"))


def math_paragraph(slide):
    """The math paragraph of the first math shape of a slide."""
    for shape in slide.shapes:
        if isinstance(shape, pagora.AutoShape):
            for paragraph in shape.text_frame.paragraphs:
                for portion in paragraph.portions:
                    if isinstance(portion, mathtext.MathPortion):
                        return portion.math_paragraph
    raise LookupError("the slide has no math shape")


def build():
    deck = pagora.Presentation()
    shape = deck.slides[0].shapes.add_math_shape(40, 60, 480, 120)
    paragraph = shape.text_frame.paragraphs[0].portions[0].math_paragraph
    paragraph.add(quadratic_formula())
    return deck


def main():
    saved = io.BytesIO()
    build().save(saved, SaveFormat.PPTX)
    saved.seek(0)
    paragraph = math_paragraph(pagora.Presentation(saved).slides[0])

    print(f"The formula has {paragraph.count} block of {paragraph[0].count} elements:",
          ", ".join(type(element).__name__ for element in paragraph[0]))
    print()
    print("LaTeX:")
    print(f"  {paragraph.to_latex()}")
    mathml = io.BytesIO()
    paragraph.write_as_math_ml(mathml)
    print()
    print("MathML:")
    print(f"  {mathml.getvalue().decode('utf-8')}")


if __name__ == "__main__":
    main()
