using System;
using System.Diagnostics.CodeAnalysis;
using System.Runtime.CompilerServices;
using System.Text.RegularExpressions;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The stand-in's rules for content it must not trust, for every
    /// hand-written member: it never fetches a URI, never opens a path a
    /// document links to (linked media, OLE links, `link_path_long`) and
    /// never runs embedded, OLE, ActiveX or macro content: such members
    /// throw the refusals below (or, where the library answers nothing,
    /// return null). Regular expressions run with a match timeout, since a
    /// call holds the Python interpreter lock. Byte and float arrays are
    /// copied on the way in and out of every store (StoredValues). A path to
    /// read is checked to be local (LocalPath) before anything opens it.
    /// </summary>
    internal static class SafeContent
    {
        /// <summary>The longest a regular expression may spend on one match.</summary>
        public static readonly TimeSpan MatchTimeout = TimeSpan.FromSeconds(1);

        /// <summary>
        /// The expression `pattern`, checked, running under the match timeout
        /// (a match that runs longer throws RegexMatchTimeoutException); an
        /// invalid pattern throws ArgumentException.
        /// </summary>
        public static Regex Regex(string? pattern, RegexOptions options = RegexOptions.None)
        {
            ArgumentNullException.ThrowIfNull(pattern);
            return new Regex(pattern, options | RegexOptions.CultureInvariant, MatchTimeout);
        }

        /// <summary>
        /// `path`, checked to name a local file: ArgumentNullException (naming
        /// the caller's parameter) when it is missing, the refusal to fetch
        /// when it is a URI ("://" in it).
        /// </summary>
        public static string LocalPath([NotNull] string? path, [CallerArgumentExpression(nameof(path))] string? parameter = null)
        {
            ArgumentNullException.ThrowIfNull(path, parameter);
            if (path.Contains("://", StringComparison.Ordinal))
                throw RefuseFetch(path);
            return path;
        }

        /// <summary>The refusal of a member that would fetch `uri`.</summary>
        public static NotSupportedException RefuseFetch(string? uri) =>
            new($"The stand-in library never fetches URIs (asked for '{uri}').");

        /// <summary>The refusal of a member that would open the linked file `path`.</summary>
        public static NotSupportedException RefuseLinkedFile(string? path) =>
            new($"The stand-in library never opens linked files (asked for '{path}').");

        /// <summary>The refusal of a member that would run embedded content (`what`: "OLE objects", "macros", ...).</summary>
        public static NotSupportedException RefuseToRun(string what) =>
            new($"The stand-in library never runs embedded content ({what}).");
    }
}
