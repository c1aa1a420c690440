using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Streams handed over by the stream argument converter: kind 0 a managed
    /// stream's handle, kind 2 a Python byte stream, used as a System.IO.Stream
    /// through PyStreamProxy and released when the entry point returns.
    /// Failures leave a Python error pending (a Python stream's own error as
    /// it is).
    /// </summary>
    public static unsafe partial class StreamFixture
    {
        /// <summary>Copies source into a MemoryStream and that into target, then flushes target: the count copied.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long CopyPyStream(VariantArg* source, VariantArg* target)
        {
            Journal.Write(Name, nameof(CopyPyStream), JournalArg.Variant("source", source), JournalArg.Variant("target", target));
            return WithStream(source, false, from => WithStream(target, false, to =>
            {
                using var memory = new MemoryStream();
                from.CopyTo(memory);
                memory.Position = 0;
                memory.CopyTo(to);
                to.Flush();
                return memory.Length;
            }));
        }

        /// <summary>
        /// The rest of a stream as a new bytearray: mode 0 by blocks of 5 bytes (Read), 1 byte by byte (ReadByte);
        /// mode 2 one Read into a block of 16 '.' bytes, given back whole, so that what a read leaves of its block
        /// shows.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr ReadPyStream(VariantArg* stream, int mode)
        {
            Journal.Write(Name, nameof(ReadPyStream), JournalArg.Variant("stream", stream), JournalArg.Int("mode", mode));
            return WithStream(stream, false, source =>
            {
                if (mode == 2)
                {
                    var room = new byte[16];
                    Array.Fill(room, (byte)'.');
                    _ = source.Read(room, 0, room.Length);
                    return PyCallbacks.NewPyBytes(room);
                }
                using var memory = new MemoryStream();
                if (mode == 0)
                {
                    var block = new byte[5];
                    for (int read = source.Read(block, 0, block.Length); read > 0; read = source.Read(block, 0, block.Length))
                        memory.Write(block, 0, read);
                }
                else
                {
                    for (int value = source.ReadByte(); value >= 0; value = source.ReadByte())
                        memory.WriteByte((byte)value);
                }
                return PyCallbacks.NewPyBytes(memory.ToArray());
            });
        }

        /// <summary>Writes the bytes, mode 0 in one Write, 1 byte by byte (WriteByte), then flushes: 0, or -1.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int WritePyStream(VariantArg* stream, byte* data, int count, int mode)
        {
            Journal.Write(Name, nameof(WritePyStream), JournalArg.Variant("stream", stream), JournalArg.Int("count", count),
                          JournalArg.Int("mode", mode));
            var bytes = new ReadOnlySpan<byte>(data, count).ToArray();
            return WithStream(stream, false, target =>
            {
                if (mode == 0)
                {
                    target.Write(bytes);
                }
                else
                {
                    foreach (byte value in bytes)
                        target.WriteByte(value);
                }
                target.Flush();
                return 0;
            }, failure: -1);
        }

        /// <summary>
        /// One Stream member: 0 Length, 1 Position, 2 Seek(a, origin b), 3
        /// SetLength(a) and then the Position, 4 CanRead, 5 CanWrite, 6 CanSeek
        /// (1 or 0), 7 Flush, 8 Close (a Python stream is closed too), 9
        /// Position = a and then the Position. Failure: 0 with the error pending.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long PyStreamQuery(VariantArg* stream, int op, long a, long b)
        {
            Journal.Write(Name, nameof(PyStreamQuery), JournalArg.Variant("stream", stream), JournalArg.Int("op", op));
            return WithStream(stream, closesPythonStream: op == 8, s =>
            {
                switch (op)
                {
                    case 0:
                        return s.Length;
                    case 1:
                        return s.Position;
                    case 2:
                        return s.Seek(a, (SeekOrigin)b);
                    case 3:
                        s.SetLength(a);
                        return s.Position;
                    case 4:
                        return s.CanRead ? 1 : 0;
                    case 5:
                        return s.CanWrite ? 1 : 0;
                    case 6:
                        return s.CanSeek ? 1 : 0;
                    case 7:
                        s.Flush();
                        return 0;
                    case 8:
                        s.Close();
                        return 0;
                    case 9:
                        s.Position = a;
                        return s.Position;
                    default:
                        throw new ArgumentOutOfRangeException(nameof(op));
                }
            });
        }

        /// <summary>
        /// Hands the stream back as a stream result: a Python stream as itself
        /// (kind 2), a managed one as a new handle (kind 0). 0, or -1.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoPyStream(VariantArg* stream, PyCollectionArg* result)
        {
            Journal.Write(Name, nameof(EchoPyStream), JournalArg.Variant("stream", stream));
            *result = default;
            PyCollectionArg echoed = default;
            int status = WithStream(stream, false, s =>
            {
                if (s is IPyObjectProxy proxy)
                {
                    // Borrowed: the caller's argument keeps the object alive until the reader takes its reference.
                    echoed.Kind = PyCollectionArg.PythonObject;
                    echoed.Arg = new PyObjectOutArg { Handle = proxy.PyObject, TypeId = 0 };
                }
                else
                {
                    echoed.Kind = PyCollectionArg.ReferenceObject;
                    echoed.Arg = PyObjectOutArg.Of(s);
                }
                return 0;
            }, failure: -1);
            *result = echoed;
            return status;
        }

        /// <summary>Runs an operation on the stream of an argument; the proxy of a Python stream is disposed after it.</summary>
        private static T WithStream<T>(VariantArg* arg, bool closesPythonStream, Func<Stream, T> operation, T failure = default!)
        {
            PyStreamProxy? proxy = null;
            try
            {
                Stream stream;
                if (arg->Kind == VariantArg.ReferenceHandle)
                {
                    stream = (Stream)Handles.Require(arg->Value);
                }
                else if (arg->Kind == PyCollectionArg.PythonObject)
                {
                    stream = proxy = new PyStreamProxy(arg->Value, closesPythonStream);
                }
                else
                {
                    throw new ArgumentException($"not a stream argument: kind {arg->Kind}");
                }
                return operation(stream);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, failure);
            }
            finally
            {
                proxy?.Dispose();
            }
        }
    }
}
