using System;
using System.IO;
using System.Text;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The caption tracks of a media frame. A track is added with its label
    /// and its bytes, read during the call from a local file (a URI is
    /// refused, never fetched) or from a stream; `count` follows the items.
    /// </summary>
    public partial class CaptionsCollection
    {
        private ICaptions Add_000(string? label, string? filePath) =>
            Make.Add<Captions>(this, ("Label", label), ("BinaryData", DocumentFile.ReadAll(SafeContent.LocalPath(filePath))));

        private ICaptions Add_001(string? label, Stream? stream) =>
            Make.Add<Captions>(this, ("Label", label), ("BinaryData", DocumentFile.ReadAll(stream)));

        private void Remove_000(ICaptions? captions) => Items.Remove<Captions>(captions, nameof(captions));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();
    }

    /// <summary>One caption track: its bytes, and their text read as UTF-8 (WebVTT is UTF-8).</summary>
    public partial class Captions
    {
        private string DataAsString_Get() => Encoding.UTF8.GetString(GetProperty<byte[]>("BinaryData") ?? Array.Empty<byte>());
    }

    [Identifier("CaptionId", typeof(Guid))]
    public partial interface ICaptions
    {
    }
}
