using System;
using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    /// <summary>
    /// Where a link-embed controller puts the objects an export meets: video
    /// and audio are linked when the controller has a folder for them (its
    /// path), everything else is embedded. A linked object is named after the
    /// controller's file name, the object's id and the recommended extension;
    /// its address is the controller's base address followed by that name,
    /// and saving it writes its bytes to that name in the folder. Only
    /// objects decided as linked have an address or can be saved.
    /// </summary>
    internal static class LinkEmbedding
    {
        public static LinkEmbedDecision Decide(StandInObject controller, int id, string? contentType, string? recommendedExtension)
        {
            bool media = contentType != null && (contentType.StartsWith("video/", StringComparison.OrdinalIgnoreCase) ||
                                                 contentType.StartsWith("audio/", StringComparison.OrdinalIgnoreCase));
            if (!media || string.IsNullOrEmpty(controller.GetProperty<string>("Path")))
                return LinkEmbedDecision.EMBED;
            string extension = (recommendedExtension ?? "").TrimStart('.');
            string name = Path.GetFileName($"{controller.GetProperty<string>("FileName")}{id}{(extension.Length > 0 ? "." + extension : "")}");
            controller.SetProperty(Key(id), name);
            return LinkEmbedDecision.LINK;
        }

        public static string? Url(StandInObject controller, int id) =>
            controller.GetProperty<string>(Key(id)) is string name ? controller.GetProperty<string>("BaseUri") + name : null;

        public static void Save(StandInObject controller, int id, byte[]? entityData)
        {
            ArgumentNullException.ThrowIfNull(entityData);
            string name = controller.GetProperty<string>(Key(id))
                          ?? throw new InvalidOperationException($"The object {id} was not decided to be linked; it has nothing to save.");
            DocumentFile.Write(entityData, Path.Combine(controller.GetProperty<string>("Path")!, name));
        }

        private static string Key(int id) => $"LinkedObject{id}";
    }
}

namespace Ostrel.Pagora.Export
{
    public partial class VideoPlayerHtmlController
    {
        private LinkEmbedDecision GetObjectStoringLocation_000(int id, byte[]? entityData, string? semanticName, string? contentType,
                                                               string? recomendedExtension) =>
            LinkEmbedding.Decide(this, id, contentType, recomendedExtension);

        private string? GetUrl_000(int id, int referrer) => LinkEmbedding.Url(this, id);

        private void SaveExternal_000(int id, byte[]? entityData) => LinkEmbedding.Save(this, id, entityData);
    }
}

namespace Ostrel.StandIn.Unregistered.Export
{
    using Ostrel.Pagora.Export;

    internal sealed partial class ILinkEmbedControllerImpl
    {
        private LinkEmbedDecision GetObjectStoringLocation_000(int id, byte[]? entityData, string? semanticName, string? contentType,
                                                               string? recomendedExtension) =>
            LinkEmbedding.Decide(this, id, contentType, recomendedExtension);

        private string? GetUrl_000(int id, int referrer) => LinkEmbedding.Url(this, id);

        private void SaveExternal_000(int id, byte[]? entityData) => LinkEmbedding.Save(this, id, entityData);
    }
}
