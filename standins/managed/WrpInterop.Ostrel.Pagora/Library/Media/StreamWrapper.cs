using System;
using System.IO;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A managed stream (a memory or file stream its factory opened) with
    /// the stream members forwarded to it. Disposing the wrapper disposes the
    /// stream. `read` fills the caller's buffer (the interop copies the bytes
    /// back) and returns how many bytes it read.
    /// </summary>
    public partial class StreamWrapper
    {
        private Stream? _stream;

        internal static StreamWrapper Over(Stream stream) => new() { _stream = stream };

        private Stream Open => _stream ?? throw new ObjectDisposedException(nameof(StreamWrapper), "The wrapper holds no stream.");

        private void Close_000() => Open.Close();

        private void Flush_000() => Open.Flush();

        private int Read_000(byte[]? buffer, int offset, int count) =>
            Open.Read(buffer ?? throw new ArgumentNullException(nameof(buffer)), offset, count);

        private int ReadByte_000() => Open.ReadByte();

        private long Seek_000(long offset, SeekOrigin origin) => Open.Seek(offset, origin);

        private void Write_000(byte[]? buffer, int offset, int count) =>
            Open.Write(buffer ?? throw new ArgumentNullException(nameof(buffer)), offset, count);

        private void WriteByte_000(byte value) => Open.WriteByte(value);

        private Stream Stream_Get() => Open;

        private bool CanRead_Get() => Open.CanRead;

        private bool CanSeek_Get() => Open.CanSeek;

        private bool CanWrite_Get() => Open.CanWrite;

        private long Length_Get() => Open.Length;

        private long Position_Get() => Open.Position;

        public override void Dispose()
        {
            _stream?.Dispose();
            base.Dispose();
        }
    }
}
