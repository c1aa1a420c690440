using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>An embedded video, as every embedded medium (EmbeddedMedia).</summary>
    public partial class Video
    {
        private Stream GetStream_000() => EmbeddedMedia.Stream(this);
    }
}
