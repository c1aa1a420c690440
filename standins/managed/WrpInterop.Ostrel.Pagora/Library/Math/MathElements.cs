using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.MathText
{
    // The element classes: each constructor, its factory's creating method
    // and the builders that make one store the same parts (Parts), and the
    // settings a new element starts with are read here (the getters with a
    // fallback), whichever way the element was made.

    public partial class MathematicalText
    {
        internal string Text => MathParts.Stored<string?>(this, "Value", null) ?? "";

        private void Ctor_000() => SetProperty("Value", "");

        private void Ctor_001(char mathSymbol) => SetProperty("Value", mathSymbol.ToString());

        private void Ctor_002(string? mathText) => SetProperty("Value", mathText);

        private void Ctor_003(string? mathText, IPortionFormat? portionFormat)
        {
            SetProperty("Value", mathText);
            SetProperty("Format", portionFormat);
        }
    }

    public partial class MathematicalTextFactory
    {
        private IMathematicalText CreateMathematicalText_000() => MathParts.New<MathematicalText>(("Value", ""));

        private IMathematicalText CreateMathematicalText_001(char mathSymbol) => MathParts.New<MathematicalText>(("Value", mathSymbol.ToString()));

        private IMathematicalText CreateMathematicalText_002(string? mathText) => MathParts.New<MathematicalText>(("Value", mathText));

        private IMathematicalText CreateMathematicalText_003(string? mathText, IPortionFormat? portionFormat) =>
            MathParts.New<MathematicalText>(("Value", mathText), ("Format", portionFormat));
    }

    // ----- fractions, functions, limits, n-ary operators ---------------------------

    public partial class MathFraction
    {
        internal static (string, object?)[] Parts(IMathElement? numerator, IMathElement? denominator, MathFractionTypes type) =>
            new (string, object?)[] { ("Numerator", numerator), ("Denominator", denominator), ("FractionType", type) };

        internal MathFractionTypes Type => MathParts.Stored(this, "FractionType", MathFractionTypes.BAR);

        private MathFractionTypes FractionType_Get() => Type;

        private void Ctor_000(IMathElement? numerator, IMathElement? denominator, MathFractionTypes fractionType) =>
            Fill(Parts(numerator, denominator, fractionType));

        private void Ctor_001(IMathElement? numerator, IMathElement? denominator) => Fill(Parts(numerator, denominator, MathFractionTypes.BAR));
    }

    public partial class MathFractionFactory
    {
        private IMathFraction CreateMathFraction_000(IMathElement? numerator, IMathElement? denominator, MathFractionTypes fractionType) =>
            MathParts.New<MathFraction>(MathFraction.Parts(numerator, denominator, fractionType));

        private IMathFraction CreateMathFraction_001(IMathElement? numerator, IMathElement? denominator) =>
            CreateMathFraction_000(numerator, denominator, MathFractionTypes.BAR);
    }

    public partial class MathFunction
    {
        internal static (string, object?)[] Parts(IMathElement? name, IMathElement? argument) =>
            new (string, object?)[] { ("Name", name), ("Base", argument) };

        private void Ctor_000(IMathElement? funcName, IMathElement? baseArgument) => Fill(Parts(funcName, baseArgument));

        private void Ctor_001(string? funcName, IMathElement? baseArgument) => Fill(Parts(MathParts.Text(funcName), baseArgument));
    }

    public partial class MathFunctionFactory
    {
        private IMathFunction CreateMathFunction_000(IMathElement? funcName, IMathElement? baseArgument) =>
            MathParts.New<MathFunction>(MathFunction.Parts(funcName, baseArgument));

        private IMathFunction CreateMathFunction_001(string? funcName, IMathElement? baseArgument) =>
            CreateMathFunction_000(MathParts.Text(funcName), baseArgument);
    }

    public partial class MathLimit
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? limit, bool upperLimit) =>
            new (string, object?)[] { ("Base", @base), ("Limit", limit), ("UpperLimit", upperLimit) };

        private void Ctor_000(IMathElement? baseArg, IMathElement? limit, bool upperLimit) => Fill(Parts(baseArg, limit, upperLimit));

        private void Ctor_001(IMathElement? baseArg, IMathElement? limit) => Fill(Parts(baseArg, limit, upperLimit: false));
    }

    public partial class MathLimitFactory
    {
        private IMathLimit CreateMathLimit_000(IMathElement? baseArg, IMathElement? limit, bool upperLimit) =>
            MathParts.New<MathLimit>(MathLimit.Parts(baseArg, limit, upperLimit));

        private IMathLimit CreateMathLimit_001(IMathElement? baseArg, IMathElement? limit) => CreateMathLimit_000(baseArg, limit, false);
    }

    /// <summary>An operator over its operand with limits below and above (or beside) it; ∑ unless told otherwise.</summary>
    public partial class MathNaryOperator
    {
        internal static MathNaryOperator Make(char symbol, IMathElement? operand, IMathElement? lower, IMathElement? upper,
                                              MathLimitLocations location) =>
            MathParts.New<MathNaryOperator>(Parts(symbol, operand, lower, upper).Append(("LimitLocation", location)).ToArray());

        private static (string, object?)[] Parts(char symbol, IMathElement? operand, IMathElement? lower, IMathElement? upper) =>
            new (string, object?)[] { ("Operator", symbol), ("Base", operand), ("Subscript", lower), ("Superscript", upper) };

        internal char Symbol => MathParts.Stored(this, "Operator", '\u2211');

        internal MathLimitLocations Location => MathParts.Stored(this, "LimitLocation", MathLimitLocations.UNDER_OVER);

        private char Operator_Get() => Symbol;

        private MathLimitLocations LimitLocation_Get() => Location;

        private void Ctor_000(char operatorSymbol, IMathElement? baseArgument, IMathElement? lowerLimit, IMathElement? upperLimit) =>
            Fill(Parts(operatorSymbol, baseArgument, lowerLimit, upperLimit));

        private void Ctor_001(char operatorSymbol, IMathElement? baseArgument, IMathElement? lowerLimit) =>
            Fill(Parts(operatorSymbol, baseArgument, lowerLimit, null));

        private void Ctor_002(char operatorSymbol, IMathElement? baseArgument) => Fill(Parts(operatorSymbol, baseArgument, null, null));
    }

    public partial class MathNaryOperatorFactory
    {
        private IMathNaryOperator CreateMathNaryOperator_000(char operatorSymbol, IMathElement? baseArgument, IMathElement? lowerLimit,
                                                             IMathElement? upperLimit) =>
            MathNaryOperator.Make(operatorSymbol, baseArgument, lowerLimit, upperLimit, MathLimitLocations.UNDER_OVER);

        private IMathNaryOperator CreateMathNaryOperator_001(char operatorSymbol, IMathElement? baseArgument, IMathElement? lowerLimit) =>
            CreateMathNaryOperator_000(operatorSymbol, baseArgument, lowerLimit, null);

        private IMathNaryOperator CreateMathNaryOperator_002(char operatorSymbol, IMathElement? baseArgument) =>
            CreateMathNaryOperator_000(operatorSymbol, baseArgument, null, null);
    }

    // ----- scripts and radicals ------------------------------------------------------

    public partial class MathSubscriptElement
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? subscript) =>
            new (string, object?)[] { ("Base", @base), ("Subscript", subscript) };

        private void Ctor_000(IMathElement? baseArg, IMathElement? subScript) => Fill(Parts(baseArg, subScript));
    }

    public partial class MathSuperscriptElement
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? superscript) =>
            new (string, object?)[] { ("Base", @base), ("Superscript", superscript) };

        private void Ctor_000(IMathElement? baseArg, IMathElement? superScript) => Fill(Parts(baseArg, superScript));
    }

    public partial class MathRightSubSuperscriptElement
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? subscript, IMathElement? superscript) =>
            new (string, object?)[] { ("Base", @base), ("Subscript", subscript), ("Superscript", superscript) };

        private void Ctor_000(IMathElement? baseArg, IMathElement? subScript, IMathElement? superScript) =>
            Fill(Parts(baseArg, subScript, superScript));
    }

    public partial class MathLeftSubSuperscriptElement
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? subscript, IMathElement? superscript) =>
            MathRightSubSuperscriptElement.Parts(@base, subscript, superscript);

        private void Ctor_000(IMathElement? baseArg, IMathElement? subScript, IMathElement? superScript) =>
            Fill(Parts(baseArg, subScript, superScript));
    }

    public partial class MathRadical
    {
        internal static (string, object?)[] Parts(IMathElement? @base, IMathElement? degree) =>
            new (string, object?)[] { ("Base", @base), ("Degree", degree) };

        private void Ctor_000(IMathElement? baseArgument, IMathElement? degreeArgument) => Fill(Parts(baseArgument, degreeArgument));
    }

    public partial class MathSubscriptElementFactory
    {
        private IMathSubscriptElement CreateMathSubscriptElement_000(IMathElement? baseArg, IMathElement? subScript) =>
            MathParts.New<MathSubscriptElement>(MathSubscriptElement.Parts(baseArg, subScript));
    }

    public partial class MathSuperscriptElementFactory
    {
        private IMathSuperscriptElement CreateMathSuperscriptElement_000(IMathElement? baseArg, IMathElement? superScript) =>
            MathParts.New<MathSuperscriptElement>(MathSuperscriptElement.Parts(baseArg, superScript));
    }

    public partial class MathRightSubSuperscriptElementFactory
    {
        private IMathRightSubSuperscriptElement CreateMathRightSubSuperscriptElement_000(IMathElement? baseArg, IMathElement? subScript,
                                                                                       IMathElement? superScript) =>
            MathParts.New<MathRightSubSuperscriptElement>(MathRightSubSuperscriptElement.Parts(baseArg, subScript, superScript));
    }

    public partial class MathRadicalFactory
    {
        private IMathRadical CreateMathRadical_000(IMathElement? baseArgument, IMathElement? degreeArgument) =>
            MathParts.New<MathRadical>(MathRadical.Parts(baseArgument, degreeArgument));
    }

    // ----- accents, bars, border boxes, grouping characters, boxes, phantoms ---------

    /// <summary>A circumflex (U+0302) unless told otherwise.</summary>
    public partial class MathAccent
    {
        internal char Mark => MathParts.Stored(this, "Character", '\u0302');

        private char Character_Get() => Mark;

        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);

        private void Ctor_001(IMathElement? element, char accentCharacter) => Fill(("Base", element), ("Character", accentCharacter));
    }

    public partial class MathAccentFactory
    {
        private IMathAccent CreateMathAccent_000(IMathElement? element) => MathParts.New<MathAccent>(("Base", element));

        private IMathAccent CreateMathAccent_001(IMathElement? element, char accentCharacter) =>
            MathParts.New<MathAccent>(("Base", element), ("Character", accentCharacter));
    }

    /// <summary>A bar over its base unless told otherwise.</summary>
    public partial class MathBar
    {
        internal MathTopBotPositions Side => MathParts.Stored(this, "Position", MathTopBotPositions.TOP);

        private MathTopBotPositions Position_Get() => Side;

        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);

        private void Ctor_001(IMathElement? element, MathTopBotPositions position) => Fill(("Base", element), ("Position", position));
    }

    public partial class MathBarFactory
    {
        private IMathBar CreateMathBar_000(IMathElement? element) => MathParts.New<MathBar>(("Base", element));

        private IMathBar CreateMathBar_001(IMathElement? element, MathTopBotPositions position) =>
            MathParts.New<MathBar>(("Base", element), ("Position", position));
    }

    public partial class MathBorderBox
    {
        internal static (string, object?)[] Parts(IMathElement? @base, bool hideTop, bool hideBottom, bool hideLeft, bool hideRight,
                                                  bool strikethroughHorizontal, bool strikethroughVertical,
                                                  bool strikethroughBottomLeftToTopRight, bool strikethroughTopLeftToBottomRight) =>
            new (string, object?)[]
            {
                ("Base", @base), ("HideTop", hideTop), ("HideBottom", hideBottom), ("HideLeft", hideLeft), ("HideRight", hideRight),
                ("StrikethroughHorizontal", strikethroughHorizontal), ("StrikethroughVertical", strikethroughVertical),
                ("StrikethroughBottomLeftToTopRight", strikethroughBottomLeftToTopRight),
                ("StrikethroughTopLeftToBottomRight", strikethroughTopLeftToBottomRight),
            };

        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);

        private void Ctor_001(IMathElement? element, bool hideTop, bool hideBottom, bool hideLeft, bool hideRight, bool strikethroughHorizontal,
                              bool strikethroughVertical, bool strikethroughBottomLeftToTopRight, bool strikethroughTopLeftToBottomRight) =>
            Fill(Parts(element, hideTop, hideBottom, hideLeft, hideRight, strikethroughHorizontal, strikethroughVertical,
                       strikethroughBottomLeftToTopRight, strikethroughTopLeftToBottomRight));
    }

    public partial class MathBorderBoxFactory
    {
        private IMathBorderBox CreateMathBorderBox_000(IMathElement? element) => MathParts.New<MathBorderBox>(("Base", element));

        private IMathBorderBox CreateMathBorderBox_001(IMathElement? element, bool hideTop, bool hideBottom, bool hideLeft, bool hideRight,
                                                       bool strikethroughHorizontal, bool strikethroughVertical,
                                                       bool strikethroughBottomLeftToTopRight, bool strikethroughTopLeftToBottomRight) =>
            MathParts.New<MathBorderBox>(MathBorderBox.Parts(element, hideTop, hideBottom, hideLeft, hideRight, strikethroughHorizontal,
                                                             strikethroughVertical, strikethroughBottomLeftToTopRight,
                                                             strikethroughTopLeftToBottomRight));
    }

    /// <summary>A bottom curly bracket (U+23DF) under its base unless told otherwise.</summary>
    public partial class MathGroupingCharacter
    {
        internal static (string, object?)[] Parts(IMathElement? @base, char character, MathTopBotPositions position,
                                                  MathTopBotPositions verticalJustification) =>
            new (string, object?)[]
            {
                ("Base", @base), ("Character", character), ("Position", position), ("VerticalJustification", verticalJustification),
            };

        internal char Mark => MathParts.Stored(this, "Character", '\u23DF');

        internal MathTopBotPositions Side => MathParts.Stored(this, "Position", MathTopBotPositions.BOTTOM);

        private char Character_Get() => Mark;

        private MathTopBotPositions Position_Get() => Side;

        private MathTopBotPositions VerticalJustification_Get() =>
            MathParts.Stored(this, "VerticalJustification", MathTopBotPositions.TOP);

        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);

        private void Ctor_001(IMathElement? element, char character, MathTopBotPositions position, MathTopBotPositions verticalJustification) =>
            Fill(Parts(element, character, position, verticalJustification));
    }

    public partial class MathGroupingCharacterFactory
    {
        private IMathGroupingCharacter CreateMathGroupingCharacter_000(IMathElement? element, char character, MathTopBotPositions position,
                                                                       MathTopBotPositions verticalJustification) =>
            MathParts.New<MathGroupingCharacter>(MathGroupingCharacter.Parts(element, character, position, verticalJustification));

        private IMathGroupingCharacter CreateMathGroupingCharacter_001(IMathElement? element) =>
            MathParts.New<MathGroupingCharacter>(("Base", element));
    }

    public partial class MathBox
    {
        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);
    }

    public partial class MathBoxFactory
    {
        private IMathBox CreateMathBox_000(IMathElement? element) => MathParts.New<MathBox>(("Base", element));
    }

    /// <summary>Shown unless told otherwise: a hidden phantom keeps the room of its base but draws nothing.</summary>
    public partial class MathPhantom
    {
        internal bool Shown => MathParts.Stored(this, "Show", true);

        private bool Show_Get() => Shown;

        private void Ctor_000(IMathElement? element) => SetProperty("Base", element);
    }

    // ----- delimiters, arrays, matrices ------------------------------------------------

    /// <summary>Its arguments between "(" and ")", separated by "|", unless told otherwise.</summary>
    public partial class MathDelimiter
    {
        internal static MathDelimiter Around(IEnumerable<IMathElement?> arguments, char beginning, char ending, char separator)
        {
            var delimiter = MathParts.New<MathDelimiter>(("BeginningCharacter", beginning), ("EndingCharacter", ending),
                                                         ("SeparatorCharacter", separator));
            foreach (IMathElement? argument in arguments)
                MathElementItems.Add(MathParts.Arguments(delimiter), argument);
            return delimiter;
        }

        internal char Beginning => MathParts.Stored(this, "BeginningCharacter", '(');

        internal char Ending => MathParts.Stored(this, "EndingCharacter", ')');

        internal char Separator => MathParts.Stored(this, "SeparatorCharacter", '|');

        private char BeginningCharacter_Get() => Beginning;

        private char EndingCharacter_Get() => Ending;

        private char SeparatorCharacter_Get() => Separator;

        private void Ctor_000(IMathElement? element) => MathElementItems.Add(MathParts.Arguments(this), element);

        /// <summary>This delimiter inside a new one (MathElementBase's overload without characters answers the rest).</summary>
        private IMathDelimiter Enclose_000(char beginningCharacter, char endingCharacter) =>
            Around(new IMathElement?[] { this }, beginningCharacter, endingCharacter, '|');

        /// <summary>A copy with `separatorCharacter` between its arguments, the arguments shared.</summary>
        private IMathDelimiter Delimit_000(char separatorCharacter) =>
            Around(MathParts.Arguments(this).ItemList.Cast<IMathElement?>(), Beginning, Ending, separatorCharacter);
    }

    public partial class MathDelimiterFactory
    {
        private IMathDelimiter CreateMathDelimiter_000(IMathElement? element) => MathDelimiter.Around(new[] { element }, '(', ')', '|');

        private IMathDelimiter CreateMathDelimiter_001(IMathElementCollection? mathElements) =>
            MathDelimiter.Around(MathElementItems.Of(mathElements, nameof(mathElements)), '(', ')', '|');
    }

    /// <summary>Its arguments stacked one per row.</summary>
    public partial class MathArray
    {
        internal static MathArray Of(IEnumerable<IMathElement?> arguments)
        {
            var array = MathParts.New<MathArray>();
            foreach (IMathElement? argument in arguments)
                MathElementItems.Add(MathParts.Arguments(array), argument);
            return array;
        }

        private void Ctor_000(IMathElement? element) => MathElementItems.Add(MathParts.Arguments(this), element);

        private void Ctor_001(IEnumerable<IMathElement?>? elements)
        {
            IMathElement?[] items = (elements ?? throw new System.ArgumentNullException(nameof(elements))).ToArray();
            foreach (IMathElement? element in items)
                MathElementItems.Add(MathParts.Arguments(this), element);
        }
    }

    public partial class MathArrayFactory
    {
        private IMathArray CreateMathArray_000(IMathElement? element) => MathArray.Of(new[] { element });

        private IMathArray CreateMathArray_001(IMathElementCollection? elements) => MathArray.Of(MathElementItems.Of(elements, nameof(elements)));
    }

    public partial class MathMatrixFactory
    {
        private IMathMatrix CreateMathMatrix_000(int rowCount, int columnCount) => MathMatrix.Of(rowCount, columnCount);
    }
}
