using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points that hand managed streams to the native tests of the
    /// stream adapter. Kinds of NewStream, each over a copy of the given bytes
    /// at position 0:
    /// 0 a seekable, writable, growing MemoryStream;
    /// 1 the same, forward only (cannot seek);
    /// 2 a read-only MemoryStream;
    /// 3 a readable stream whose CanSeek throws;
    /// 4 a seekable, writable stream that reads at most three bytes per call;
    /// 5 no stream: a plain object.
    /// The entry points of the other parts of this class take Python objects
    /// handed over and drive them through the managed proxies.
    /// </summary>
    public static unsafe partial class StreamFixture
    {
        private const string Name = nameof(StreamFixture);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewStream(int kind, byte* data, int count)
        {
            Journal.Write(Name, nameof(NewStream), JournalArg.Int("kind", kind), JournalArg.Int("count", count));
            try
            {
                byte[] bytes = new ReadOnlySpan<byte>(data, count).ToArray();
                Stream? stream = kind switch
                {
                    0 => new CountedMemoryStream(bytes),
                    1 => new ForwardOnlyStream(new CountedMemoryStream(bytes)),
                    2 => new CountedMemoryStream(bytes, writable: false),
                    3 => new SeekCheckFailingStream(new CountedMemoryStream(bytes)),
                    4 => new TrickleStream(new CountedMemoryStream(bytes)),
                    5 => null,
                    _ => throw new ArgumentOutOfRangeException(nameof(kind)),
                };
                return Handles.New(stream ?? new object());
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>All the bytes of a stream made by NewStream, as a new bytearray, whatever its position.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr StreamContent(IntPtr handle)
        {
            Journal.Write(Name, nameof(StreamContent), JournalArg.Handle("handle", handle));
            try
            {
                return PyCallbacks.NewPyBytes(Backing(handle).ToArray());
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>How many times the memory behind a stream made by NewStream was disposed.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int StreamDisposeCount(IntPtr handle)
        {
            Journal.Write(Name, nameof(StreamDisposeCount), JournalArg.Handle("handle", handle));
            try
            {
                return Backing(handle).DisposeCount;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        private static CountedMemoryStream Backing(IntPtr handle) => Handles.Require(handle) switch
        {
            CountedMemoryStream memory => memory,
            ForwardOnlyStream forward => forward.Inner,
            object other => throw new ArgumentException($"not a fixture stream: {other.GetType().FullName}"),
        };
    }
}
