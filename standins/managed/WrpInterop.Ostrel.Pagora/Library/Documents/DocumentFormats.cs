using System;
using Ostrel.Pagora;
using Ostrel.Pagora.Export;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The formats a caller names. Saving in a presentation format writes the
    /// stand-in document and records the name ("savedAs"), which a later load
    /// reports as the source format and the presentation information as the
    /// load format. The export formats (PDF, images, HTML5, ...) need a
    /// renderer, which the stand-in does not have; HTML is a placeholder page
    /// (HtmlExport).
    /// </summary>
    internal static class DocumentFormats
    {
        public static string NameOf(SaveFormat format)
        {
            if (!Enum.IsDefined(format) || !ByName(format.ToString(), out SourceFormat _))
                throw new NotSupportedException($"The stand-in library saves presentations only; it cannot export {Describe(format)}.");
            return format.ToString();
        }

        /// <summary>The source format of a document saved as `savedAs`; PPTX for a new presentation.</summary>
        public static SourceFormat SourceOf(string? savedAs) =>
            ByName(savedAs, out SourceFormat source) ? source : SourceFormat.PPTX;

        /// <summary>The load format of a document saved as `savedAs`; UNKNOWN for no stand-in document.</summary>
        public static LoadFormat LoadFormatOf(string? savedAs) =>
            ByName(savedAs, out LoadFormat load) && load is not (LoadFormat.AUTO or LoadFormat.UNKNOWN)
                ? load
                : LoadFormat.UNKNOWN;

        /// <summary>The member named exactly `name` (a number is no name).</summary>
        private static bool ByName<T>(string? name, out T member) where T : struct, Enum
        {
            member = default;
            return !string.IsNullOrEmpty(name) && char.IsLetter(name[0]) &&
                   Enum.TryParse(name, ignoreCase: false, out member) && Enum.IsDefined(member);
        }

        private static string Describe(SaveFormat format) =>
            Enum.IsDefined(format) ? format.ToString() : $"the format {(int)format}";
    }
}
