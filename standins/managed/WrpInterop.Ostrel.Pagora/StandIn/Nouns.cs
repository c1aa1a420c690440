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

        /// <summary>The name of `type` as C# writes it: "AutoShape", "String[]", "List&lt;IHyperlink&gt;".</summary>
        public static string Name(Type type) =>
            type.IsGenericType
                ? $"{type.Name[..type.Name.IndexOf('`')]}<{string.Join(", ", Array.ConvertAll(type.GetGenericArguments(), Name))}>"
                : type.Name;

        /// <summary>The name of `type` after its article ("an AutoShape").</summary>
        public static string WithArticle(Type type) => WithArticle(type.Name);

        /// <summary>
        /// The name of `type` after its article, or after "another" where a
        /// message names an object of the same kind (`beside`) just before:
        /// "the ShapeCollection's owner, a Slide, cannot own it: another Slide
        /// holds it as its Shapes".
        /// </summary>
        public static string WithArticle(Type type, Type beside) => type == beside ? "another " + type.Name : WithArticle(type);
    }
}
