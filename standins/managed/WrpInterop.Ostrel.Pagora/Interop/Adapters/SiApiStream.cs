using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the stream adapter, over System.IO.Stream, in binding
    /// order. Bytes are read into and written from the caller's memory in
    /// place. Every failure is reported to Python (a Python error a proxied
    /// Python stream left pending stays as it is) and answered with a neutral
    /// value the native side does not read.
    /// </summary>
    public static unsafe partial class SiApiStream
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte CanRead(IntPtr handle) =>
            Run(nameof(CanRead), handle, static stream => stream.CanRead ? (byte)1 : (byte)0);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte CanSeek(IntPtr handle) =>
            Run(nameof(CanSeek), handle, static stream => stream.CanSeek ? (byte)1 : (byte)0);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte CanWrite(IntPtr handle) =>
            Run(nameof(CanWrite), handle, static stream => stream.CanWrite ? (byte)1 : (byte)0);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long Length(IntPtr handle) => Run(nameof(Length), handle, static stream => stream.Length);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long Position(IntPtr handle) => Run(nameof(Position), handle, static stream => stream.Position);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Close(IntPtr handle) =>
            Run(nameof(Close), handle, static stream =>
            {
                stream.Close();
                return 0;
            });

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Flush(IntPtr handle) =>
            Run(nameof(Flush), handle, static stream =>
            {
                stream.Flush();
                return 0;
            });

        /// <summary>Up to count bytes into buffer: the number read, 0 at the end of the stream.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Read(IntPtr handle, byte* buffer, int count)
        {
            Journal.Write(Name, nameof(Read), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                return Require(handle).Read(new Span<byte>(buffer, count));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>origin: 0 begin, 1 current, 2 end. The new position.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long Seek(IntPtr handle, long offset, int origin)
        {
            Journal.Write(Name, nameof(Seek), JournalArg.Handle("handle", handle), JournalArg.Long("offset", offset),
                          JournalArg.Int("origin", origin));
            try
            {
                if (origin < 0 || origin > 2)
                    throw new ArgumentOutOfRangeException(nameof(origin), origin, "the origin must be 0, 1 or 2");
                return Require(handle).Seek(offset, (SeekOrigin)origin);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>
        /// Truncation as Python streams do it: to size, or to the current
        /// position when noSize is 1. The position does not move. The new size.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long SetLength(IntPtr handle, int noSize, long size)
        {
            Journal.Write(Name, nameof(SetLength), JournalArg.Handle("handle", handle), JournalArg.Int("noSize", noSize),
                          JournalArg.Long("size", size));
            try
            {
                Stream stream = Require(handle);
                long position = stream.Position;
                long length = noSize != 0 ? position : size;
                stream.SetLength(length);
                if (stream.Position != position)
                    stream.Position = position;
                return length;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Write(IntPtr handle, byte* buffer, int count)
        {
            Journal.Write(Name, nameof(Write), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                Require(handle).Write(new ReadOnlySpan<byte>(buffer, count));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>
        /// The stream behind a handle, as it is: a stream is no object of a
        /// deck, so an entry on it opens no call (UndoLog.Run) and tells no
        /// call what it is on (Handles.Receiver), and a closed deck has none
        /// to refuse.
        /// </summary>
        private static Stream Require(IntPtr handle) => (Stream)Handles.Require(handle);

        // An entry that takes the stream alone: its journal line, then the
        // operation, whose failure is reported.
        private static T Run<T>(string entry, IntPtr handle, Func<Stream, T> operation)
        {
            Journal.Write(Name, entry, JournalArg.Handle("handle", handle));
            try
            {
                return operation(Require(handle));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, default(T)!);
            }
        }
    }
}
