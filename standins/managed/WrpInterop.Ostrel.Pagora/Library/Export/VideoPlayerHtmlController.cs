namespace Ostrel.Pagora.Export
{
    /// <summary>A video player controller holds the path, file name and base address it was made with.</summary>
    public partial class VideoPlayerHtmlController
    {
        private void Ctor_000(string? path, string? fileName, string? baseUri) => Keep(path, fileName, baseUri);

        internal VideoPlayerHtmlController Keep(string? path, string? fileName, string? baseUri)
        {
            SetProperty("Path", path);
            SetProperty("FileName", fileName);
            SetProperty("BaseUri", baseUri);
            return this;
        }
    }
}
