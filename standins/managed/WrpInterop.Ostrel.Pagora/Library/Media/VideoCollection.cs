using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The videos of a presentation, in its item list: every form of add_video adds one (EmbeddedMedia) and returns it.</summary>
    public partial class VideoCollection
    {
        private IVideo AddVideo_000(IVideo? video) => EmbeddedMedia.AddCopy<Video>(this, video, nameof(video), "video", "videos");

        private IVideo AddVideo_001(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) => EmbeddedMedia.AddRead<Video>(this, stream);

        private IVideo AddVideo_002(byte[]? videoData) => EmbeddedMedia.AddBytes<Video>(this, videoData, nameof(videoData));
    }
}
