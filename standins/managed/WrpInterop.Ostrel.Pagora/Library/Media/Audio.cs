using System;
using System.IO;

namespace Ostrel.Pagora
{
    /// <summary>Embedded audio: its bytes and content type in its store; its stream is a new memory stream over a copy of the bytes.</summary>
    public partial class Audio
    {
        internal byte[] Bytes => GetProperty<byte[]>("BinaryData") ?? Array.Empty<byte>();

        private Stream GetStream_000() => new MemoryStream(Bytes, writable: false);
    }
}
