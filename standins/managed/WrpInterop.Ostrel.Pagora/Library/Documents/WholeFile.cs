using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Runtime.Versioning;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Writes a file so that it is never left half written: the content goes
    /// to a new file beside the target, which replaces the target (by a
    /// rename) only once it is complete and on disk. A failure on the way (a
    /// full disk, say) leaves the old file as it was and removes the new one.
    /// The new file has a short name of its own, so any name the target may
    /// have can be written, and a failure names the caller's path, never the
    /// new file's. A link is followed to the file it names, and a link to no
    /// file creates that file, as opening the link for writing would; an old
    /// file's permissions stay, and one that this process may not write is
    /// refused. A target that is no regular file (a device such as
    /// /dev/null, a pipe) is written directly: nothing may be put in its
    /// place. A path that names no file exactly is refused (FilePaths).
    /// </summary>
    internal static class WholeFile
    {
        public static void Write(string? path, byte[] content) => Write(path, file => file.Write(content, 0, content.Length));

        /// <summary>Writes what `write` puts into the stream it is given, as above.</summary>
        public static void Write(string? path, Action<Stream> write)
        {
            if (!OperatingSystem.IsLinux())
                throw new PlatformNotSupportedException("The stand-in library writes files on Linux only.");
            string given = FilePaths.Exact(path);
            string target = LinkedFile(given);
            string folder = Path.GetDirectoryName(target) is { Length: > 0 } directory ? directory : ".";
            string temporary = Path.Combine(folder, $".pagora-{Path.GetRandomFileName()}.tmp");
            try
            {
                Replace(target, temporary, write);
            }
            catch (Exception error) when (error is IOException or UnauthorizedAccessException &&
                                          Naming(error, given, temporary, target) is Exception renamed)
            {
                throw renamed;
            }
        }

        [SupportedOSPlatform("linux")]
        private static void Replace(string target, string temporary, Action<Stream> write)
        {
            FileKind kind = KindOf(target);
            if (kind == FileKind.Other)
            {
                using var device = new FileStream(target, FileMode.Create, FileAccess.Write); // fails on a folder
                write(device);
                return;
            }
            UnixFileMode? mode = null;
            if (kind == FileKind.Regular)
            {
                // A file this process may not write stays refused, as writing it in place would be.
                File.OpenHandle(target, FileMode.Open, FileAccess.Write).Dispose();
                mode = File.GetUnixFileMode(target);
            }
            bool made = false;
            try
            {
                var options = new FileStreamOptions { Mode = FileMode.CreateNew, Access = FileAccess.Write, Share = FileShare.None };
                if (mode != null)
                    options.UnixCreateMode = mode.Value & (UnixFileMode.UserRead | UnixFileMode.UserWrite);
                using (var file = new FileStream(temporary, options))
                {
                    made = true;
                    write(file);
                    file.Flush(flushToDisk: true);
                }
                if (mode != null)
                    File.SetUnixFileMode(temporary, mode.Value);
                File.Move(temporary, target, overwrite: true);
            }
            catch when (made)
            {
                TryDelete(temporary);
                throw;
            }
        }

        /// <summary>
        /// `error` again, of its type, its message naming the caller's path
        /// `given` where it named the new file or the file a link led to;
        /// null when it named neither.
        /// </summary>
        private static Exception? Naming(Exception error, string given, params string[] others)
        {
            string message = error.Message;
            foreach (string other in others)
                message = message.Replace(other, given, StringComparison.Ordinal);
            if (message == error.Message)
                return null;
            Exception renamed;
            try
            {
                renamed = (Exception)Activator.CreateInstance(error.GetType(), message, error)!;
            }
            catch (MissingMethodException)
            {
                renamed = new IOException(message, error);
            }
            renamed.HResult = error.HResult;
            return renamed;
        }

        private enum FileKind
        {
            Missing,
            Regular,
            Other,
        }

        /// <summary>What `path` names, links followed.</summary>
        private static FileKind KindOf(string path)
        {
            if (!File.Exists(path))
                return Directory.Exists(path) ? FileKind.Other : FileKind.Missing;
            return FileTypeBits(path) is int type && type != RegularFileType ? FileKind.Other : FileKind.Regular;
        }

        /// <summary>The most links followed from one path, as the kernel allows (ELOOP).</summary>
        private const int MaxLinks = 40;

        /// <summary>
        /// The file that `path` names, following links one by one, whether or
        /// not the last one names a file that exists: a relative link is read
        /// from the link's own folder.
        /// </summary>
        private static string LinkedFile(string path)
        {
            string current = path;
            for (int followed = 0; followed <= MaxLinks; followed++)
            {
                if (new FileInfo(current).LinkTarget is not string next)
                    return current;
                current = Path.IsPathRooted(next) ? next : Path.Combine(Path.GetDirectoryName(current) ?? "", next);
            }
            throw new IOException($"Too many levels of symbolic links : '{path}'");
        }

        private static void TryDelete(string path)
        {
            try
            {
                File.Delete(path);
            }
            catch (Exception error) when (error is IOException or UnauthorizedAccessException)
            {
            }
        }

        // The file type of stat(2) (links followed): .NET tells a directory
        // from a file but not a regular file from a device or a pipe.
        private const int FileTypeMask = 0xF000; // S_IFMT
        private const int RegularFileType = 0x8000; // S_IFREG

        /// <summary>The file type bits of `path`'s mode; null when they cannot be read.</summary>
        private static unsafe int? FileTypeBits(string path)
        {
            int modeOffset = RuntimeInformation.ProcessArchitecture switch
            {
                Architecture.X64 => 24, // st_dev, st_ino, st_nlink, then st_mode
                Architecture.Arm64 => 16, // st_dev, st_ino, then st_mode
                _ => -1,
            };
            if (modeOffset < 0)
                return null;
            byte* status = stackalloc byte[512];
            int result;
            try
            {
                result = Stat(path, status);
            }
            catch (EntryPointNotFoundException)
            {
                result = OldStat(StatVersion, path, status); // a C library before stat was exported
            }
            return result == 0 ? *(int*)(status + modeOffset) & FileTypeMask : null;
        }

        private const int StatVersion = 1; // _STAT_VER of x86-64 (arm64 uses 0 but always has stat)

        [DllImport("libc.so.6", EntryPoint = "stat")]
        private static extern unsafe int Stat([MarshalAs(UnmanagedType.LPUTF8Str)] string path, byte* status);

        [DllImport("libc.so.6", EntryPoint = "__xstat")]
        private static extern unsafe int OldStat(int version, [MarshalAs(UnmanagedType.LPUTF8Str)] string path, byte* status);
    }
}
