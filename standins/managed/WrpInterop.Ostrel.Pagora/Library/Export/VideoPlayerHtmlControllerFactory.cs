using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export
{
    /// <summary>Makes video player controllers holding the path, file name and base address given.</summary>
    public partial class VideoPlayerHtmlControllerFactory
    {
        private IVideoPlayerHtmlController CreateVideoPlayerHtmlController_000(string? path, string? fileName, string? baseUri) =>
            Make.New<VideoPlayerHtmlController>(null).Keep(path, fileName, baseUri);
    }
}
