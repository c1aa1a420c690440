using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Text;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.MathText;

    /// <summary>
    /// What a notation makes of each kind of element, given the element's
    /// parts already written: the LaTeX and MathML writers below only format.
    /// A part that may be absent (a degree, a script, a limit) arrives as
    /// null when it is.
    /// </summary>
    internal interface IMathWriter
    {
        string Nothing { get; }
        string Text(string text);
        string Row(IReadOnlyList<string> elements);
        string Fraction(string numerator, string denominator, MathFractionTypes type);
        string Radical(string radicand, string? degree);
        string Scripts(string @base, string? subscript, string? superscript, bool onTheLeft);
        string Function(string name, string argument);
        string Limit(string @base, string limit, bool above);
        string Operator(char symbol, string operand, string? lower, string? upper, bool limitsAside);
        string Delimited(char beginning, char ending, char separator, IReadOnlyList<string> arguments);
        string Accent(string @base, char mark);
        string Bar(string @base, bool above);
        string Boxed(string @base);
        string Grouped(string @base, char mark, bool above);
        string Phantom(string @base, bool shown);
        string Stack(IReadOnlyList<string> rows);
        string Grid(IReadOnlyList<IReadOnlyList<string>> rows);
        string Lines(IReadOnlyList<string> lines);
    }

    /// <summary>
    /// Writes math text as LaTeX or MathML: the one walk over the element
    /// kinds, each element's parts first, then the writer for the kind. A
    /// formula that nests deeper than MaxDepth is refused with
    /// InvalidOperationException instead of running the stack out; none
    /// contains itself (its lists refuse an element that holds them:
    /// ItemCollection.Holdable).
    /// </summary>
    internal sealed class MathRendering
    {
        private const int MaxDepth = 500;
        private const string MathMlNamespace = "http://www.w3.org/1998/Math/MathML";

        private readonly IMathWriter _writer;
        private int _depth; // elements being written, one inside the other

        private MathRendering(IMathWriter writer)
        {
            _writer = writer;
        }

        public static string Latex(MathParagraph paragraph) => new MathRendering(new LatexWriter()).Paragraph(paragraph);

        public static string MathMl(MathParagraph paragraph) => MathMlDocument(new MathRendering(new MathMlWriter()).Paragraph(paragraph));

        public static string MathMl(MathBlock block) => MathMlDocument(new MathRendering(new MathMlWriter()).Element(block));

        /// <summary>Writes the text into the stream as UTF-8 (the whole text is made before anything is written).</summary>
        public static void WriteMathMl(Stream? stream, string text)
        {
            ArgumentNullException.ThrowIfNull(stream);
            byte[] bytes = new UTF8Encoding(encoderShouldEmitUTF8Identifier: false).GetBytes(text);
            stream.Write(bytes, 0, bytes.Length);
        }

        private static string MathMlDocument(string body) => $"<math xmlns=\"{MathMlNamespace}\">{body}</math>";

        private string Paragraph(MathParagraph paragraph) => _writer.Lines(Each(paragraph.ItemList));

        private List<string> Each(IEnumerable<object?> elements) => elements.Select(Element).ToList();

        private string Element(object? element)
        {
            if (element == null)
                return _writer.Nothing;
            if (_depth >= MaxDepth)
                throw new InvalidOperationException($"The formula nests deeper than {MaxDepth} levels.");
            _depth++;
            try
            {
                return Kind(element);
            }
            finally
            {
                _depth--;
            }
        }

        private string Kind(object element) => element switch
        {
            MathematicalText text => _writer.Text(text.Text),
            MathBlock block => _writer.Row(Each(block.ItemList)),
            MathFraction fraction => _writer.Fraction(Part(fraction, "Numerator"), Part(fraction, "Denominator"), fraction.Type),
            MathRadical radical => _writer.Radical(Part(radical, "Base"),
                                                   MathParts.Stored(radical, "HideDegree", false) ? null : Optional(radical, "Degree")),
            MathSubscriptElement script => _writer.Scripts(Part(script, "Base"), Part(script, "Subscript"), null, false),
            MathSuperscriptElement script => _writer.Scripts(Part(script, "Base"), null, Part(script, "Superscript"), false),
            MathRightSubSuperscriptElement script => _writer.Scripts(Part(script, "Base"), Optional(script, "Subscript"),
                                                                     Optional(script, "Superscript"), false),
            MathLeftSubSuperscriptElement script => _writer.Scripts(Part(script, "Base"), Optional(script, "Subscript"),
                                                                    Optional(script, "Superscript"), true),
            MathFunction function => _writer.Function(Part(function, "Name"), Part(function, "Base")),
            MathLimit limit => _writer.Limit(Part(limit, "Base"), Part(limit, "Limit"), MathParts.Stored(limit, "UpperLimit", false)),
            MathNaryOperator nary => _writer.Operator(
                nary.Symbol, Part(nary, "Base"),
                MathParts.Stored(nary, "HideSubscript", false) ? null : Optional(nary, "Subscript"),
                MathParts.Stored(nary, "HideSuperscript", false) ? null : Optional(nary, "Superscript"),
                nary.Location == MathLimitLocations.SUBSCRIPT_SUPERSCRIPT),
            MathDelimiter delimiter => _writer.Delimited(delimiter.Beginning, delimiter.Ending, delimiter.Separator,
                                                         Each(MathParts.Arguments(delimiter).ItemList)),
            MathArray array => _writer.Stack(Each(MathParts.Arguments(array).ItemList)),
            MathMatrix matrix => _writer.Grid(matrix.CellRows.Select(cells => (IReadOnlyList<string>)Each(cells)).ToList()),
            MathAccent accent => _writer.Accent(Part(accent, "Base"), accent.Mark),
            MathBar bar => _writer.Bar(Part(bar, "Base"), bar.Side != MathTopBotPositions.BOTTOM),
            MathBorderBox box => _writer.Boxed(Part(box, "Base")),
            MathGroupingCharacter group => _writer.Grouped(Part(group, "Base"), group.Mark, group.Side == MathTopBotPositions.TOP),
            MathBox box => Part(box, "Base"),
            MathPhantom phantom => _writer.Phantom(Part(phantom, "Base"), phantom.Shown),
            _ => throw new NotSupportedException($"{element.GetType().Name} is no kind of math element the stand-in writes."),
        };

        /// <summary>A part, written as nothing when it is missing.</summary>
        private string Part(MathElementBase holder, string property) => Element(MathParts.Part(holder, property));

        /// <summary>A part that the notation leaves out when it is missing.</summary>
        private string? Optional(MathElementBase holder, string property) =>
            MathParts.Part(holder, property) is { } part ? Element(part) : null;
    }

    /// <summary>LaTeX: \frac, \sqrt, scripts, \left...\right, the common operators and symbols.</summary>
    internal sealed partial class LatexWriter : IMathWriter
    {
        private static readonly HashSet<string> s_operatorNames = new(StringComparer.Ordinal)
        {
            "sin", "cos", "tan", "csc", "sec", "cot", "sinh", "cosh", "tanh", "coth", "arcsin", "arccos", "arctan",
            "lg", "ln", "log", "exp", "lim", "min", "max", "sup", "inf", "det", "dim", "gcd", "arg", "deg", "ker",
        };

        private static readonly Dictionary<char, string> s_symbols = new()
        {
            ['{'] = @"\{", ['}'] = @"\}", ['#'] = @"\#", ['$'] = @"\$", ['%'] = @"\%", ['&'] = @"\&", ['_'] = @"\_",
            ['\\'] = @"\backslash", ['^'] = @"\hat{}", ['~'] = @"\sim", ['\u2212'] = "-",
            ['\u00B1'] = @"\pm", ['\u2213'] = @"\mp", ['\u00D7'] = @"\times", ['\u00F7'] = @"\div", ['\u00B7'] = @"\cdot",
            ['\u22C5'] = @"\cdot", ['\u2264'] = @"\leq", ['\u2265'] = @"\geq", ['\u2260'] = @"\neq", ['\u2248'] = @"\approx",
            ['\u2261'] = @"\equiv", ['\u221E'] = @"\infty", ['\u2192'] = @"\to", ['\u2202'] = @"\partial", ['\u2207'] = @"\nabla",
            ['\u2208'] = @"\in", ['\u2200'] = @"\forall", ['\u2203'] = @"\exists",
            ['\u03B1'] = @"\alpha", ['\u03B2'] = @"\beta", ['\u03B3'] = @"\gamma", ['\u03B4'] = @"\delta", ['\u03B5'] = @"\epsilon",
            ['\u03B8'] = @"\theta", ['\u03BB'] = @"\lambda", ['\u03BC'] = @"\mu", ['\u03C0'] = @"\pi", ['\u03C3'] = @"\sigma",
            ['\u03C6'] = @"\phi", ['\u03C9'] = @"\omega", ['\u0394'] = @"\Delta", ['\u03A3'] = @"\Sigma", ['\u03A9'] = @"\Omega",
        };

        private static readonly Dictionary<char, string> s_operators = new()
        {
            ['\u2211'] = @"\sum", ['\u220F'] = @"\prod", ['\u2210'] = @"\coprod", ['\u22C2'] = @"\bigcap", ['\u22C3'] = @"\bigcup",
            ['\u22C0'] = @"\bigwedge", ['\u22C1'] = @"\bigvee", ['\u222B'] = @"\int", ['\u222C'] = @"\iint", ['\u222D'] = @"\iiint",
            ['\u222E'] = @"\oint", ['\u222F'] = @"\oiint", ['\u2230'] = @"\oiiint",
        };

        private static readonly Dictionary<char, string> s_accents = new()
        {
            ['\u0300'] = @"\grave", ['\u0301'] = @"\acute", ['\u0302'] = @"\hat", ['\u0303'] = @"\tilde", ['\u0304'] = @"\bar",
            ['\u0305'] = @"\bar", ['\u0306'] = @"\breve", ['\u0307'] = @"\dot", ['\u0308'] = @"\ddot", ['\u030C'] = @"\check",
            ['\u20D7'] = @"\vec",
        };

        private static readonly Dictionary<char, string> s_fences = new()
        {
            ['{'] = @"\{", ['}'] = @"\}", ['\u27E8'] = @"\langle", ['\u27E9'] = @"\rangle", ['\u2016'] = @"\|",
            ['\u230A'] = @"\lfloor", ['\u230B'] = @"\rfloor", ['\u2308'] = @"\lceil", ['\u2309'] = @"\rceil", ['\0'] = ".", [' '] = ".",
        };

        public string Nothing => "";

        /// <summary>An operator name as its command (sin as \sin); otherwise character by character, symbols as commands.</summary>
        public string Text(string text) =>
            s_operatorNames.Contains(text) ? @"\" + text : Joined(text.Select(c => s_symbols.TryGetValue(c, out string? symbol) ? symbol : c.ToString()));

        public string Row(IReadOnlyList<string> elements) => Joined(elements);

        public string Fraction(string numerator, string denominator, MathFractionTypes type) => type switch
        {
            MathFractionTypes.SKEWED => $"{{}}^{{{numerator}}}/_{{{denominator}}}",
            MathFractionTypes.LINEAR => $"{Group(numerator)}/{Group(denominator)}",
            MathFractionTypes.NO_BAR => $@"\genfrac{{}}{{}}{{0pt}}{{}}{{{numerator}}}{{{denominator}}}",
            _ => $@"\frac{{{numerator}}}{{{denominator}}}",
        };

        public string Radical(string radicand, string? degree) =>
            string.IsNullOrEmpty(degree) ? $@"\sqrt{{{radicand}}}" : $@"\sqrt[{degree}]{{{radicand}}}";

        public string Scripts(string @base, string? subscript, string? superscript, bool onTheLeft)
        {
            string scripts = (subscript == null ? "" : $"_{{{subscript}}}") + (superscript == null ? "" : $"^{{{superscript}}}");
            return onTheLeft ? Joined(new[] { "{}" + scripts, @base }) : Group(@base) + scripts;
        }

        public string Function(string name, string argument) => $"{name}{{{argument}}}";

        public string Limit(string @base, string limit, bool above) =>
            !above && IsOperatorName(@base) ? $"{@base}_{{{limit}}}"
                : above ? $@"\overset{{{limit}}}{{{@base}}}" : $@"\underset{{{limit}}}{{{@base}}}";

        public string Operator(char symbol, string operand, string? lower, string? upper, bool limitsAside) =>
            (s_operators.TryGetValue(symbol, out string? command) ? command : Text(symbol.ToString())) +
            (lower == null ? "" : $"_{{{lower}}}") + (upper == null ? "" : $"^{{{upper}}}") + $"{{{operand}}}";

        public string Delimited(char beginning, char ending, char separator, IReadOnlyList<string> arguments) =>
            $@"\left{Fence(beginning)}" + string.Join(Text(separator.ToString()), arguments) + $@"\right{Fence(ending)}";

        public string Accent(string @base, char mark) =>
            s_accents.TryGetValue(mark, out string? command) ? $"{command}{{{@base}}}" : $@"\overset{{{Text(mark.ToString())}}}{{{@base}}}";

        public string Bar(string @base, bool above) => above ? $@"\overline{{{@base}}}" : $@"\underline{{{@base}}}";

        public string Boxed(string @base) => $@"\boxed{{{@base}}}";

        public string Grouped(string @base, char mark, bool above) => mark switch
        {
            '\u23DE' or '\u23DF' => above ? $@"\overbrace{{{@base}}}" : $@"\underbrace{{{@base}}}",
            _ => above ? $@"\overset{{{Text(mark.ToString())}}}{{{@base}}}" : $@"\underset{{{Text(mark.ToString())}}}{{{@base}}}",
        };

        public string Phantom(string @base, bool shown) => shown ? @base : $@"\phantom{{{@base}}}";

        public string Stack(IReadOnlyList<string> rows) => $@"\begin{{array}}{{c}}{string.Join(@"\\", rows)}\end{{array}}";

        public string Grid(IReadOnlyList<IReadOnlyList<string>> rows) =>
            $@"\begin{{matrix}}{string.Join(@"\\", rows.Select(cells => string.Join("&", cells)))}\end{{matrix}}";

        public string Lines(IReadOnlyList<string> lines) => string.Join(@"\\", lines);

        private static string Fence(char c) => s_fences.TryGetValue(c, out string? fence) ? fence : c.ToString();

        /// <summary>A script's base or a fraction's side: as it is when it is one symbol, else in braces.</summary>
        private static string Group(string part) => IsOneSymbol(part) ? part : $"{{{part}}}";

        private static bool IsOperatorName(string part) => part.Length > 1 && part[0] == '\\' && s_operatorNames.Contains(part[1..]);

        /// <summary>Pieces one after the other, a space where a command would otherwise run into a letter (\pm b).</summary>
        private static string Joined(IEnumerable<string> pieces)
        {
            var text = new StringBuilder();
            var end = new CommandEnd();
            foreach (string piece in pieces)
            {
                if (piece.Length > 0 && char.IsAsciiLetter(piece[0]) && end.EndsWithCommand)
                {
                    text.Append(' ');
                    end.Append(" ");
                }
                text.Append(piece);
                end.Append(piece);
            }
            return text.ToString();
        }

        /// <summary>
        /// One symbol: one character other than a line break, or a command
        /// (\alpha), either of them followed by at most a final line break.
        /// </summary>
        private static bool IsOneSymbol(string part)
        {
            ReadOnlySpan<char> text = part;
            return IsOneSymbolExactly(text) || (text.Length > 0 && text[^1] == '\n' && IsOneSymbolExactly(text[..^1]));
        }

        private static bool IsOneSymbolExactly(ReadOnlySpan<char> text) =>
            text.Length == 1 ? text[0] != '\n' : text.Length > 1 && text[0] == '\\' && IsLetters(text[1..]);

        private static bool IsLetters(ReadOnlySpan<char> text)
        {
            foreach (char c in text)
            {
                if (!char.IsAsciiLetter(c))
                    return false;
            }
            return true;
        }

        /// <summary>
        /// Whether a text built piece by piece ends with a command (a backslash
        /// and ASCII letters), at its end or before a final line break, known
        /// from each piece as it is appended: a piece decides it by its own
        /// tail unless it is all letters, which continue what came before.
        /// </summary>
        private struct CommandEnd
        {
            private bool _command; // the text ends with a command, at its very end
            private bool _beforeBreak; // the text ends with a command and then a final line break
            private char _last; // the text's last character, '\0' while it is empty

            public readonly bool EndsWithCommand => _command || _beforeBreak;

            public void Append(string piece)
            {
                if (piece.Length == 0)
                    return;
                bool command = After(piece);
                _beforeBreak = piece[^1] == '\n' && After(piece.AsSpan(0, piece.Length - 1));
                _command = command;
                _last = piece[^1];
            }

            /// <summary>Whether the text would end with a command, at its very end, once `piece` is appended.</summary>
            private readonly bool After(ReadOnlySpan<char> piece)
            {
                if (piece.IsEmpty)
                    return _command;
                int letters = 0;
                while (letters < piece.Length && char.IsAsciiLetter(piece[piece.Length - 1 - letters]))
                    letters++;
                if (letters < piece.Length)
                    return letters > 0 && piece[piece.Length - 1 - letters] == '\\';
                // All letters: they lengthen the text's own run of letters, or follow its last character.
                return char.IsAsciiLetter(_last) ? _command : _last == '\\';
            }
        }
    }

    /// <summary>
    /// Presentation MathML: every part the writer gets and gives is one
    /// element (several become an mrow), so the layout elements always get
    /// the number of children they need.
    /// </summary>
    internal sealed class MathMlWriter : IMathWriter
    {
        private static readonly HashSet<string> s_words = new(StringComparer.Ordinal)
        {
            "sin", "cos", "tan", "csc", "sec", "cot", "sinh", "cosh", "tanh", "coth", "arcsin", "arccos", "arctan",
            "lg", "ln", "log", "exp", "lim", "min", "max", "sup", "inf", "det", "dim", "gcd", "arg", "deg", "ker",
        };

        public string Nothing => "<mrow/>";

        /// <summary>Identifiers, numbers and operators: an operator name as one identifier, other letters one each.</summary>
        public string Text(string text) => s_words.Contains(text) ? $"<mi>{OutputEscaping.MarkupText(text)}</mi>" : Row(Tokens(text).ToList());

        public string Row(IReadOnlyList<string> elements) => elements.Count switch
        {
            0 => Nothing,
            1 => elements[0],
            _ => $"<mrow>{string.Concat(elements)}</mrow>",
        };

        public string Fraction(string numerator, string denominator, MathFractionTypes type) => type switch
        {
            MathFractionTypes.SKEWED => $"<mfrac bevelled=\"true\">{numerator}{denominator}</mfrac>",
            MathFractionTypes.LINEAR => $"<mrow>{numerator}<mo>/</mo>{denominator}</mrow>",
            MathFractionTypes.NO_BAR => $"<mfrac linethickness=\"0\">{numerator}{denominator}</mfrac>",
            _ => $"<mfrac>{numerator}{denominator}</mfrac>",
        };

        public string Radical(string radicand, string? degree) =>
            degree == null || degree == Nothing ? $"<msqrt>{radicand}</msqrt>" : $"<mroot>{radicand}{degree}</mroot>";

        public string Scripts(string @base, string? subscript, string? superscript, bool onTheLeft)
        {
            if (onTheLeft)
                return $"<mmultiscripts>{@base}<mprescripts/>{subscript ?? "<none/>"}{superscript ?? "<none/>"}</mmultiscripts>";
            return (subscript, superscript) switch
            {
                (null, null) => @base,
                (_, null) => $"<msub>{@base}{subscript}</msub>",
                (null, _) => $"<msup>{@base}{superscript}</msup>",
                _ => $"<msubsup>{@base}{subscript}{superscript}</msubsup>",
            };
        }

        public string Function(string name, string argument) => $"<mrow>{name}<mo>&#x2061;</mo>{argument}</mrow>";

        public string Limit(string @base, string limit, bool above) =>
            above ? $"<mover>{@base}{limit}</mover>" : $"<munder>{@base}{limit}</munder>";

        public string Operator(char symbol, string operand, string? lower, string? upper, bool limitsAside)
        {
            string op = Mo(symbol);
            string scripted = (lower, upper) switch
            {
                (null, null) => op,
                (_, null) => limitsAside ? $"<msub>{op}{lower}</msub>" : $"<munder>{op}{lower}</munder>",
                (null, _) => limitsAside ? $"<msup>{op}{upper}</msup>" : $"<mover>{op}{upper}</mover>",
                _ => limitsAside ? $"<msubsup>{op}{lower}{upper}</msubsup>" : $"<munderover>{op}{lower}{upper}</munderover>",
            };
            return $"<mrow>{scripted}{operand}</mrow>";
        }

        public string Delimited(char beginning, char ending, char separator, IReadOnlyList<string> arguments) =>
            $"<mrow>{Mo(beginning)}{string.Join(Mo(separator), arguments)}{Mo(ending)}</mrow>";

        public string Accent(string @base, char mark) => $"<mover accent=\"true\">{@base}{Mo(mark)}</mover>";

        public string Bar(string @base, bool above) => above ? $"<mover>{@base}{Mo('\u203E')}</mover>" : $"<munder>{@base}{Mo('_')}</munder>";

        public string Boxed(string @base) => $"<menclose notation=\"box\">{@base}</menclose>";

        public string Grouped(string @base, char mark, bool above) =>
            above ? $"<mover>{@base}{Mo(mark)}</mover>" : $"<munder>{@base}{Mo(mark)}</munder>";

        public string Phantom(string @base, bool shown) => shown ? @base : $"<mphantom>{@base}</mphantom>";

        public string Stack(IReadOnlyList<string> rows) => $"<mtable>{string.Concat(rows.Select(row => $"<mtr><mtd>{row}</mtd></mtr>"))}</mtable>";

        public string Grid(IReadOnlyList<IReadOnlyList<string>> rows) =>
            $"<mtable>{string.Concat(rows.Select(cells => $"<mtr>{string.Concat(cells.Select(cell => $"<mtd>{cell}</mtd>"))}</mtr>"))}</mtable>";

        public string Lines(IReadOnlyList<string> lines) => lines.Count == 1 ? lines[0] : Stack(lines);

        private static IEnumerable<string> Tokens(string text)
        {
            for (int k = 0; k < text.Length;)
            {
                char c = text[k];
                if (char.IsWhiteSpace(c))
                {
                    k++;
                    continue;
                }
                int start = k;
                if (char.IsAsciiDigit(c))
                {
                    while (k < text.Length && (char.IsAsciiDigit(text[k]) || text[k] == '.' && k + 1 < text.Length && char.IsAsciiDigit(text[k + 1])))
                        k++;
                    yield return $"<mn>{OutputEscaping.MarkupText(text[start..k])}</mn>";
                    continue;
                }
                k += char.IsHighSurrogate(c) && k + 1 < text.Length && char.IsLowSurrogate(text[k + 1]) ? 2 : 1;
                string symbol = text[start..k];
                yield return char.IsLetter(text, start)
                    ? $"<mi>{OutputEscaping.MarkupText(symbol)}</mi>"
                    : $"<mo>{OutputEscaping.MarkupText(symbol)}</mo>";
            }
        }

        private static string Mo(char c) => $"<mo>{OutputEscaping.MarkupText(c.ToString())}</mo>";
    }
}
