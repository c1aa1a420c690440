using System;
using System.Collections.Generic;
using System.Linq;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The process-wide external fonts: the folders and the font bytes the
    /// loader was given, kept (a copy of each) until the process ends. The
    /// stand-in looks into no folder; clearing the cache forgets nothing it
    /// was given.
    /// </summary>
    public partial class FontsLoader
    {
        private static readonly object s_lock = new();
        private static readonly List<string> s_folders = new();
        private static readonly List<byte[]> s_fonts = new();

        /// <summary>Copies of the font bytes loaded so far.</summary>
        internal static byte[][] LoadedFonts()
        {
            lock (s_lock)
                return s_fonts.Select(font => (byte[])font.Clone()).ToArray();
        }

        private static void LoadExternalFonts_000(string?[]? directories)
        {
            ArgumentNullException.ThrowIfNull(directories);
            if (directories.Any(folder => folder == null))
                throw new ArgumentNullException(nameof(directories), "A font folder is missing.");
            lock (s_lock)
            {
                foreach (string? folder in directories)
                {
                    if (!s_folders.Contains(folder!))
                        s_folders.Add(folder!);
                }
            }
        }

        private static void LoadExternalFont_000(byte[]? data)
        {
            ArgumentNullException.ThrowIfNull(data);
            lock (s_lock)
                s_fonts.Add((byte[])data.Clone());
        }

        private static string[] GetFontFolders_000()
        {
            lock (s_lock)
                return s_folders.ToArray();
        }

        private static void ClearCache_000()
        {
        }
    }
}
