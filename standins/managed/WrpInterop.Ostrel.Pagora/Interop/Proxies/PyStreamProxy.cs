using System;
using System.IO;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A Python byte stream (raw or buffered) as a System.IO.Stream, driven
    /// through the raw-stream callbacks: reads go through readinto and writes
    /// through write, with the managed memory lent to Python as a buffer view
    /// for the length of one callback. A failing Python call throws
    /// PythonErrorPendingException with its error pending. Dispose releases
    /// the Python stream, and closes it first when the proxy was made to.
    /// </summary>
    internal sealed unsafe class PyStreamProxy : Stream, IPyObjectProxy
    {
        private readonly PyObjectReference _stream;
        private readonly bool _closesPythonStream;

        public PyStreamProxy(IntPtr stream, bool closesPythonStream = false)
        {
            _stream = new PyObjectReference(stream);
            _closesPythonStream = closesPythonStream;
        }

        public IntPtr PyObject => _stream.Peek();

        public override bool CanRead => !_stream.IsReleased && Answer(PyProxyTables.StreamReadable(_stream.Get()));

        public override bool CanWrite => !_stream.IsReleased && Answer(PyProxyTables.StreamWritable(_stream.Get()));

        public override bool CanSeek => !_stream.IsReleased && Answer(PyProxyTables.StreamSeekable(_stream.Get()));

        public override long Length
        {
            get
            {
                long length = PyProxyTables.StreamLength(_stream.Get());
                return length switch
                {
                    -2 => throw new NotSupportedException("the Python stream cannot seek"),
                    -3 => throw new ObjectDisposedException(nameof(PyStreamProxy), "the Python stream is closed"),
                    _ => PositionOf(length),
                };
            }
        }

        public override long Position
        {
            get => PositionOf(PyProxyTables.StreamTell(_stream.Get()));
            set => Seek(value, SeekOrigin.Begin);
        }

        public override int Read(byte[] buffer, int offset, int count)
        {
            ValidateBufferArguments(buffer, offset, count);
            return Read(new Span<byte>(buffer, offset, count));
        }

        public override int Read(Span<byte> buffer)
        {
            IntPtr stream = _stream.Get();
            int read;
            fixed (byte* data = buffer)
                read = PyProxyTables.StreamRead(stream, data, buffer.Length);
            PyProxyTables.Check(read < 0);
            return read;
        }

        public override int ReadByte()
        {
            int value = PyProxyTables.StreamReadByte(_stream.Get());
            PyProxyTables.Check(value == -2);
            return value;
        }

        public override void Write(byte[] buffer, int offset, int count)
        {
            ValidateBufferArguments(buffer, offset, count);
            Write(new ReadOnlySpan<byte>(buffer, offset, count));
        }

        /// <summary>Writes everything: a raw stream may take fewer bytes per call.</summary>
        public override void Write(ReadOnlySpan<byte> buffer)
        {
            IntPtr stream = _stream.Get();
            fixed (byte* data = buffer)
            {
                int done = 0;
                while (done < buffer.Length)
                {
                    int written = PyProxyTables.StreamWrite(stream, data + done, buffer.Length - done);
                    PyProxyTables.Check(written < 0);
                    if (written == 0)
                        throw new IOException("the Python stream took no bytes");
                    done += written;
                }
            }
        }

        public override void WriteByte(byte value)
        {
            int written = PyProxyTables.StreamWriteByte(_stream.Get(), value);
            PyProxyTables.Check(written < 0);
            if (written == 0)
                throw new IOException("the Python stream took no bytes");
        }

        public override long Seek(long offset, SeekOrigin origin) =>
            PositionOf(PyProxyTables.StreamSeek(_stream.Get(), offset, (int)origin));

        public override void SetLength(long value) =>
            PyProxyTables.Check(PyProxyTables.StreamTruncate(_stream.Get(), value) != 0);

        public override void Flush() => PyProxyTables.Check(PyProxyTables.StreamFlush(_stream.Get()) != 0);

        protected override void Dispose(bool disposing)
        {
            // Only a deterministic Dispose may call Python; a finalizer never does.
            if (disposing && !_stream.IsReleased)
            {
                if (_closesPythonStream && _stream.OnOwnThread)
                    PyProxyTables.StreamClose(_stream.Get());
                _stream.Dispose();
            }
            base.Dispose(disposing);
        }

        private static bool Answer(int answer)
        {
            PyProxyTables.Check(answer < 0);
            return answer == 1;
        }

        private static long PositionOf(long position)
        {
            PyProxyTables.Check(position == -1);
            return position;
        }
    }
}
