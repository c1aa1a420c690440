using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.MathText
{
    /// <summary>
    /// The builders of every math element: each makes a new element holding
    /// the receiver and the arguments as its parts (a text argument stands
    /// for a MathematicalText of it). IMathElement's entries find them on the
    /// receiver's class, so both tables build the same; MathBlock and
    /// MathDelimiter replace the few they do differently.
    /// </summary>
    public partial class MathElementBase
    {
        private static IMathElement? Text(string? text) => MathParts.Text(text);

        private IMathBlock Join_000(IMathElement? mathElement) => MathBlock.Of(this, mathElement);

        private IMathBlock Join_001(string? mathText) => Join_000(Text(mathText));

        private IMathFraction Divide_000(IMathElement? denominator) => Divide_002(denominator, MathFractionTypes.BAR);

        private IMathFraction Divide_001(string? denominator) => Divide_002(Text(denominator), MathFractionTypes.BAR);

        private IMathFraction Divide_002(IMathElement? denominator, MathFractionTypes fractionType) =>
            MathParts.New<MathFraction>(MathFraction.Parts(this, denominator, fractionType));

        private IMathFraction Divide_003(string? denominator, MathFractionTypes fractionType) => Divide_002(Text(denominator), fractionType);

        private IMathDelimiter Enclose_000() => MathDelimiter.Around(new IMathElement?[] { this }, '(', ')', '|');

        private IMathDelimiter Enclose_001(char beginningCharacter, char endingCharacter) =>
            MathDelimiter.Around(new IMathElement?[] { this }, beginningCharacter, endingCharacter, '|');

        private IMathFunction Function_000(IMathElement? functionArgument) =>
            MathParts.New<MathFunction>(MathFunction.Parts(this, functionArgument));

        private IMathFunction Function_001(string? functionArgument) => Function_000(Text(functionArgument));

        private IMathFunction AsArgumentOfFunction_000(IMathElement? functionName) =>
            MathParts.New<MathFunction>(MathFunction.Parts(functionName, this));

        private IMathFunction AsArgumentOfFunction_001(string? functionName) => AsArgumentOfFunction_000(Text(functionName));

        private IMathFunction AsArgumentOfFunction_002(MathFunctionsOfOneArgument functionType) =>
            AsArgumentOfFunction_000(Text(MathParts.FunctionName(functionType)));

        /// <summary>log with its base as a subscript; lim, min and max with their argument below them.</summary>
        private IMathFunction AsArgumentOfFunction_003(MathFunctionsOfTwoArguments functionType, IMathElement? additionalArgument)
        {
            IMathElement? name = Text(functionType.ToString().ToLowerInvariant());
            return AsArgumentOfFunction_000(functionType == MathFunctionsOfTwoArguments.LOG
                ? MathParts.New<MathSubscriptElement>(MathSubscriptElement.Parts(name, additionalArgument))
                : MathParts.New<MathLimit>(MathLimit.Parts(name, additionalArgument, upperLimit: false)));
        }

        private IMathFunction AsArgumentOfFunction_004(MathFunctionsOfTwoArguments functionType, string? additionalArgument) =>
            AsArgumentOfFunction_003(functionType, Text(additionalArgument));

        private IMathSubscriptElement SetSubscript_000(IMathElement? subscript) =>
            MathParts.New<MathSubscriptElement>(MathSubscriptElement.Parts(this, subscript));

        private IMathSubscriptElement SetSubscript_001(string? subscript) => SetSubscript_000(Text(subscript));

        private IMathSuperscriptElement SetSuperscript_000(IMathElement? superscript) =>
            MathParts.New<MathSuperscriptElement>(MathSuperscriptElement.Parts(this, superscript));

        private IMathSuperscriptElement SetSuperscript_001(string? superscript) => SetSuperscript_000(Text(superscript));

        private IMathRightSubSuperscriptElement SetSubSuperscriptOnTheRight_000(IMathElement? subscript, IMathElement? superscript) =>
            MathParts.New<MathRightSubSuperscriptElement>(MathRightSubSuperscriptElement.Parts(this, subscript, superscript));

        private IMathRightSubSuperscriptElement SetSubSuperscriptOnTheRight_001(string? subscript, string? superscript) =>
            SetSubSuperscriptOnTheRight_000(Text(subscript), Text(superscript));

        private IMathLeftSubSuperscriptElement SetSubSuperscriptOnTheLeft_000(IMathElement? subscript, IMathElement? superscript) =>
            MathParts.New<MathLeftSubSuperscriptElement>(MathLeftSubSuperscriptElement.Parts(this, subscript, superscript));

        private IMathLeftSubSuperscriptElement SetSubSuperscriptOnTheLeft_001(string? subscript, string? superscript) =>
            SetSubSuperscriptOnTheLeft_000(Text(subscript), Text(superscript));

        private IMathRadical Radical_000(IMathElement? degree) => MathParts.New<MathRadical>(MathRadical.Parts(this, degree));

        private IMathRadical Radical_001(string? degree) => Radical_000(Text(degree));

        private IMathLimit SetUpperLimit_000(IMathElement? limit) => MathParts.New<MathLimit>(MathLimit.Parts(this, limit, upperLimit: true));

        private IMathLimit SetUpperLimit_001(string? limit) => SetUpperLimit_000(Text(limit));

        private IMathLimit SetLowerLimit_000(IMathElement? limit) => MathParts.New<MathLimit>(MathLimit.Parts(this, limit, upperLimit: false));

        private IMathLimit SetLowerLimit_001(string? limit) => SetLowerLimit_000(Text(limit));

        private IMathNaryOperator Nary_000(MathNaryOperatorTypes type, IMathElement? lowerLimit, IMathElement? upperLimit) =>
            MathNaryOperator.Make(MathParts.NarySymbol(type), this, lowerLimit, upperLimit, MathLimitLocations.UNDER_OVER);

        private IMathNaryOperator Nary_001(MathNaryOperatorTypes type, string? lowerLimit, string? upperLimit) =>
            Nary_000(type, Text(lowerLimit), Text(upperLimit));

        private IMathNaryOperator Integral_000(MathIntegralTypes integralType, IMathElement? lowerLimit, IMathElement? upperLimit,
                                               MathLimitLocations limitLocations) =>
            MathNaryOperator.Make(MathParts.IntegralSymbol(integralType), this, lowerLimit, upperLimit, limitLocations);

        private IMathNaryOperator Integral_001(MathIntegralTypes integralType, IMathElement? lowerLimit, IMathElement? upperLimit) =>
            Integral_000(integralType, lowerLimit, upperLimit, MathLimitLocations.SUBSCRIPT_SUPERSCRIPT);

        private IMathNaryOperator Integral_002(MathIntegralTypes integralType) => Integral_001(integralType, null, null);

        private IMathNaryOperator Integral_003(MathIntegralTypes integralType, string? lowerLimit, string? upperLimit,
                                               MathLimitLocations limitLocations) =>
            Integral_000(integralType, Text(lowerLimit), Text(upperLimit), limitLocations);

        private IMathNaryOperator Integral_004(MathIntegralTypes integralType, string? lowerLimit, string? upperLimit) =>
            Integral_001(integralType, Text(lowerLimit), Text(upperLimit));

        private IMathGroupingCharacter Group_000() => MathParts.New<MathGroupingCharacter>(("Base", this));

        private IMathGroupingCharacter Group_001(char character, MathTopBotPositions position, MathTopBotPositions verticalJustification) =>
            MathParts.New<MathGroupingCharacter>(MathGroupingCharacter.Parts(this, character, position, verticalJustification));

        private IMathBorderBox ToBorderBox_000() => MathParts.New<MathBorderBox>(("Base", this));

        private IMathBorderBox ToBorderBox_001(bool hideTop, bool hideBottom, bool hideLeft, bool hideRight, bool strikethroughHorizontal,
                                               bool strikethroughVertical, bool strikethroughBottomLeftToTopRight,
                                               bool strikethroughTopLeftToBottomRight) =>
            MathParts.New<MathBorderBox>(MathBorderBox.Parts(this, hideTop, hideBottom, hideLeft, hideRight, strikethroughHorizontal,
                                                             strikethroughVertical, strikethroughBottomLeftToTopRight,
                                                             strikethroughTopLeftToBottomRight));

        private IMathElement[] GetChildren_000() => MathParts.Children(this);

        private IMathArray ToMathArray_000() => MathArray.Of(new IMathElement?[] { this });

        private IMathAccent Accent_000(char accentCharacter) => MathParts.New<MathAccent>(("Base", this), ("Character", accentCharacter));

        private IMathBar Overbar_000() => MathParts.New<MathBar>(("Base", this), ("Position", MathTopBotPositions.TOP));

        private IMathBar Underbar_000() => MathParts.New<MathBar>(("Base", this), ("Position", MathTopBotPositions.BOTTOM));

        private IMathBox ToBox_000() => MathParts.New<MathBox>(("Base", this));

        /// <summary>Stores the named parts on this element (its constructors).</summary>
        private protected void Fill(params (string Property, object? Value)[] parts)
        {
            foreach ((string property, object? value) in parts)
                SetProperty(property, value);
        }
    }
}
