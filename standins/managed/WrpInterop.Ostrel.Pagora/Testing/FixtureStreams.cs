using System;
using System.IO;

namespace Ostrel.StandIn.Testing
{
    /// <summary>A MemoryStream that counts its disposals.</summary>
    internal sealed class CountedMemoryStream : MemoryStream
    {
        public CountedMemoryStream(byte[] data)
        {
            Write(data);
            Position = 0;
        }

        public CountedMemoryStream(byte[] data, bool writable)
            : base(data, writable)
        {
        }

        public int DisposeCount { get; private set; }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
                DisposeCount++;
            base.Dispose(disposing);
        }
    }

    /// <summary>
    /// A stream over another that reads and writes forward only: it cannot
    /// seek, and reads at most a few bytes per call when made to trickle.
    /// </summary>
    internal class ForwardOnlyStream : Stream
    {
        private readonly CountedMemoryStream _inner;
        private readonly int _largestRead;

        public ForwardOnlyStream(CountedMemoryStream inner, int largestRead = int.MaxValue)
        {
            _inner = inner;
            _largestRead = largestRead;
        }

        public CountedMemoryStream Inner => _inner;

        public override bool CanRead => _inner.CanRead;
        public override bool CanWrite => _inner.CanWrite;
        public override bool CanSeek => false;
        public override long Length => throw new NotSupportedException("the stream cannot seek");

        public override long Position
        {
            get => throw new NotSupportedException("the stream cannot seek");
            set => throw new NotSupportedException("the stream cannot seek");
        }

        public override int Read(byte[] buffer, int offset, int count) =>
            _inner.Read(buffer, offset, Math.Min(count, _largestRead));

        public override int Read(Span<byte> buffer) => _inner.Read(buffer[..Math.Min(buffer.Length, _largestRead)]);

        public override void Write(byte[] buffer, int offset, int count) => _inner.Write(buffer, offset, count);

        public override void Write(ReadOnlySpan<byte> buffer) => _inner.Write(buffer);

        public override long Seek(long offset, SeekOrigin origin) => throw new NotSupportedException("the stream cannot seek");

        public override void SetLength(long value) => throw new NotSupportedException("the stream cannot seek");

        public override void Flush() => _inner.Flush();

        protected override void Dispose(bool disposing)
        {
            if (disposing)
                _inner.Dispose();
            base.Dispose(disposing);
        }
    }

    /// <summary>A seekable stream that reads at most three bytes per call.</summary>
    internal sealed class TrickleStream : ForwardOnlyStream
    {
        public TrickleStream(CountedMemoryStream inner)
            : base(inner, 3)
        {
        }

        public override bool CanSeek => true;
        public override long Length => Inner.Length;

        public override long Position
        {
            get => Inner.Position;
            set => Inner.Position = value;
        }

        public override long Seek(long offset, SeekOrigin origin) => Inner.Seek(offset, origin);

        public override void SetLength(long value) => Inner.SetLength(value);
    }

    /// <summary>A readable stream whose CanSeek throws.</summary>
    internal sealed class SeekCheckFailingStream : ForwardOnlyStream
    {
        public SeekCheckFailingStream(CountedMemoryStream inner)
            : base(inner)
        {
        }

        public override bool CanSeek => throw new InvalidOperationException("CanSeek failed");
    }
}
