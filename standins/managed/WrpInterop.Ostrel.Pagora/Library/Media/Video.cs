using System;
using System.IO;

namespace Ostrel.Pagora
{
    /// <summary>An embedded video: its bytes and content type in its store; its stream is a new memory stream over a copy of the bytes.</summary>
    public partial class Video
    {
        internal byte[] Bytes => GetProperty<byte[]>("BinaryData") ?? Array.Empty<byte>();

        private Stream GetStream_000() => new MemoryStream(Bytes, writable: false);
    }
}
