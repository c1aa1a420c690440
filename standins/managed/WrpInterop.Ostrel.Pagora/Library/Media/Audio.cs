using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>Embedded audio, as every embedded medium (EmbeddedMedia).</summary>
    public partial class Audio
    {
        private Stream GetStream_000() => EmbeddedMedia.Stream(this);
    }
}
