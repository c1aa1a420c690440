using System;
using System.Diagnostics.CodeAnalysis;
using System.Runtime.CompilerServices;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The paths the stand-in opens. A path reaches the file system as UTF-8,
    /// and a surrogate that is not half of a pair (what Python gives for a
    /// file name byte that is not UTF-8) has no UTF-8 form: .NET would put
    /// U+FFFD in its place and open another file. Such a path is refused,
    /// naming it, before anything is opened; every member that opens a file
    /// by path takes it through Exact.
    /// </summary>
    internal static class FilePaths
    {
        /// <summary>
        /// `path`, checked to name exactly one file: ArgumentNullException
        /// (naming the caller's parameter) when it is missing, ArgumentException
        /// when it holds a lone surrogate.
        /// </summary>
        public static string Exact([NotNull] string? path, [CallerArgumentExpression(nameof(path))] string? parameter = null)
        {
            ArgumentNullException.ThrowIfNull(path, parameter);
            if (DocumentText.HasLoneSurrogate(path))
                throw new ArgumentException(
                    $"The path '{DocumentText.Shown(path)}' holds a surrogate that is not half of a pair, " +
                    "so no file system name is exactly it; the stand-in opens no file in its place.", parameter);
            return path;
        }
    }
}
