using System;
using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>Makes stream wrappers over new memory streams (empty, or holding a copy of the bytes given) and over file streams (of paths that name exactly one file).</summary>
    public partial class StreamWrapperFactory
    {
        private IStreamWrapper CreateMemoryStreamWrapper_000() => StreamWrapper.Over(new MemoryStream());

        private IStreamWrapper CreateMemoryStreamWrapper_001(byte[]? buffer)
        {
            var stream = new MemoryStream();
            stream.Write(buffer ?? throw new ArgumentNullException(nameof(buffer)));
            stream.Position = 0;
            return StreamWrapper.Over(stream);
        }

        private IStreamWrapper CreateFileStreamWrapper_000(string? fileName, FileMode fileMode) =>
            StreamWrapper.Over(new FileStream(FilePaths.Exact(fileName), fileMode));

        private IStreamWrapper CreateFileStreamWrapper_001(string? fileName, FileMode fileMode, FileAccess fileAccess) =>
            StreamWrapper.Over(new FileStream(FilePaths.Exact(fileName), fileMode, fileAccess));
    }
}
