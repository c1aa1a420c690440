using System.Collections.Generic;
using System.Net;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The text of an HTML fragment, paragraph by paragraph: a block ends at
    /// a closing "p", "div", "li" or heading tag or at a "br"; tags are
    /// dropped and character references decoded. Nothing the fragment
    /// refers to is fetched.
    /// </summary>
    internal static class HtmlText
    {
        public static IEnumerable<string> Paragraphs(string? html)
        {
            if (string.IsNullOrEmpty(html))
                yield break;
            var blockEnd = SafeContent.Regex(@"</\s*(?:p|div|li|h[1-6])\s*>|<\s*br\s*/?\s*>", System.Text.RegularExpressions.RegexOptions.IgnoreCase);
            var tag = SafeContent.Regex(@"<[^>]*>");
            foreach (string block in blockEnd.Split(html))
            {
                string text = WebUtility.HtmlDecode(tag.Replace(block, "")).Trim('\r', '\n');
                if (text.Trim().Length > 0)
                    yield return text;
            }
        }
    }
}
