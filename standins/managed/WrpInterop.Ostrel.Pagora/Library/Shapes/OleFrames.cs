using System;
using System.IO;
using Ostrel.Pagora.DOM.Ole;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An OLE object frame holds a copy of the embedded data it was given
    /// (its bytes and file extension) or, for a linked object, the class name
    /// and path as text: the stand-in never opens the path and never runs the
    /// object.
    /// </summary>
    public partial class OleObjectFrame
    {
        private void SetEmbeddedData_000(IOleEmbeddedDataInfo? embeddedData) =>
            SetProperty("EmbeddedData", OleData.Copy(embeddedData));
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;

    internal static class OleData
    {
        /// <summary>A copy of embedded data, made during the call, so that later changes to the given object do not reach the frame.</summary>
        public static OleEmbeddedDataInfo Copy(IOleEmbeddedDataInfo? data) => data switch
        {
            OleEmbeddedDataInfo given => Make.Clone(given),
            null => throw new ArgumentNullException(nameof(data), "The embedded data is missing."),
            _ => throw new ArgumentException(
                $"The stand-in embeds only data it made itself, not {Nouns.WithArticle(data.GetType())}.", nameof(data)),
        };

        /// <summary>The values of a linked object: its class name and path, kept as text.</summary>
        public static (string, object?)[] Linked(string? className, string? path) =>
        [
            ("ObjectProgId", className), ("IsObjectLink", true), ("LinkPathLong", path),
            ("LinkFileName", path == null ? null : Path.GetFileName(path)),
        ];
    }
}

namespace Ostrel.Pagora.DOM.Ole
{
    /// <summary>The embedded file of an OLE object: its bytes (a copy) and its file extension.</summary>
    public partial class OleEmbeddedDataInfo
    {
        private void Ctor_001(byte[]? embeddedFileData, string? embeddedFileExtension)
        {
            SetProperty("EmbeddedFileData", embeddedFileData);
            SetProperty("EmbeddedFileExtension", embeddedFileExtension);
        }
    }
}
