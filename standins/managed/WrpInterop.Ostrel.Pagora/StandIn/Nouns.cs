using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// How the stand-in's messages name a kind after an indefinite article:
    /// "an AutoShape", "a Slide", "an Int32 value". Every message that puts
    /// an article before a type's or a kind's name asks here.
    /// </summary>
    internal static class Nouns
    {
        /// <summary>`noun` after its article: "an" before a vowel, "a" before anything else.</summary>
        public static string WithArticle(string noun) =>
            (noun.Length > 0 && "aeiouAEIOU".Contains(noun[0]) ? "an " : "a ") + noun;

        /// <summary>The name of `type` after its article ("an AutoShape").</summary>
        public static string WithArticle(Type type) => WithArticle(type.Name);
    }
}
