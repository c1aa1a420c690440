using System;
using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The videos of a presentation, in its item list. Every form of
    /// add_video makes a Video of the bytes it was given (a stream is read
    /// during the call, whatever the loading behaviour), with the content
    /// type its signature gives, appends it and returns it.
    /// </summary>
    public partial class VideoCollection
    {
        private IVideo AddVideo_000(IVideo? video) => video switch
        {
            Video given => Add(given.Bytes, given.GetProperty<string>("ContentType")),
            null => throw new ArgumentNullException(nameof(video), "The video is missing."),
            _ => throw new ArgumentException($"The stand-in adds only videos it made itself, not a {video.GetType().Name}.",
                                             nameof(video)),
        };

        private IVideo AddVideo_001(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) => Add(MediaData.Read(stream));

        private IVideo AddVideo_002(byte[]? videoData) => Add(videoData ?? throw new ArgumentNullException(nameof(videoData)));

        private Video Add(byte[] data, string? contentType = null) =>
            Make.Add<Video>(this, ("BinaryData", data), ("ContentType", contentType ?? MediaData.ContentType(data)));
    }
}
