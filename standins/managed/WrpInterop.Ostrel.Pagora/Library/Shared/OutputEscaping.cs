using System.Text;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// How text is written into the markup the stand-in outputs (HTML pages,
    /// SVG pictures, MathML), one rule for each place text can stand:
    ///
    /// - MarkupText: the content of an element (HTML, SVG or MathML): "&amp;",
    ///   "&lt;" and "&gt;" become references, so no text opens or closes an
    ///   element;
    /// - MarkupAttribute: an attribute value between double quotes: the same,
    ///   and both quotes too;
    /// - CssText: a string or a value in a style sheet written inside a style
    ///   element: every character other than a letter, a digit, a space and
    ///   "-_.%" becomes a CSS escape ("\3C "), so nothing in it ends the
    ///   string, the declaration or the style element.
    ///
    /// Characters that XML may not hold (C0 controls other than tab, line
    /// feed and carriage return, U+FFFE, U+FFFF) and surrogates that are not
    /// half of a pair become U+FFFD in every context, so the output is always
    /// well-formed UTF-8 that an XML reader accepts.
    /// </summary>
    internal static class OutputEscaping
    {
        public static string MarkupText(string text) => Markup(text, attribute: false);

        public static string MarkupAttribute(string value) => Markup(value, attribute: true);

        public static string CssText(string text)
        {
            var written = new StringBuilder(text.Length);
            for (int k = 0; k < text.Length; k++)
            {
                char c = text[k];
                if (c < 0x80 ? char.IsAsciiLetterOrDigit(c) || c is ' ' or '-' or '_' or '.' or '%' : !char.IsSurrogate(c) && Allowed(c))
                    written.Append(c);
                else if (DocumentText.IsPairAt(text, k))
                    written.Append(c).Append(text[++k]);
                else
                    written.Append('\\').Append(((int)(Allowed(c) && !char.IsSurrogate(c) ? c : Replacement)).ToString("X")).Append(' ');
            }
            return written.ToString();
        }

        private const char Replacement = '\uFFFD';

        private static string Markup(string text, bool attribute)
        {
            var written = new StringBuilder(text.Length);
            for (int k = 0; k < text.Length; k++)
            {
                char c = text[k];
                switch (c)
                {
                    case '&': written.Append("&amp;"); break;
                    case '<': written.Append("&lt;"); break;
                    case '>': written.Append("&gt;"); break;
                    case '"' when attribute: written.Append("&quot;"); break;
                    case '\'' when attribute: written.Append("&#39;"); break;
                    default:
                        if (DocumentText.IsPairAt(text, k))
                            written.Append(c).Append(text[++k]);
                        else
                            written.Append(Allowed(c) && !char.IsSurrogate(c) ? c : Replacement);
                        break;
                }
            }
            return written.ToString();
        }

        /// <summary>Whether XML may hold `c` (surrogates are judged apart, as pairs).</summary>
        private static bool Allowed(char c) => c >= 0x20 ? c < 0xFFFE : c is '\t' or '\n' or '\r';
    }
}
