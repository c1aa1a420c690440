using System.IO;
using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The images of a presentation, in its item list. Every form of
    /// add_image makes a stored image of the bytes it was given (read during
    /// the call from a stream, whatever the loading behaviour), appends it
    /// and returns it; an SVG image is stored with its SVG source. Identical
    /// bytes of the same content type are stored once: adding them again
    /// returns the image that holds them. The class
    /// and the interface number the six forms differently: the interface's
    /// are the IImageCollection_ methods.
    /// </summary>
    public partial class ImageCollection
    {
        private IPPImage AddImage_000(IPPImage? imageSource) =>
            Add(ImageBytes.Of(imageSource), ImageBytes.ContentTypeOf(imageSource));

        private IPPImage AddImage_001(IImage? image) => Add(ImageBytes.Of(image));

        private IPPImage AddImage_002(Stream? stream) => Add(MediaData.Read(stream));

        private IPPImage AddImage_003(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) => Add(MediaData.Read(stream));

        private IPPImage AddImage_004(byte[]? buffer) => Add(buffer ?? throw new System.ArgumentNullException(nameof(buffer)));

        private IPPImage AddImage_005(ISvgImage? svgImage)
        {
            PPImage image = Add(ImageBytes.Of(svgImage), "image/svg+xml");
            if (image.GetProperty<object>("SvgImage") == null)
                image.SetProperty("SvgImage", svgImage);
            return image;
        }

        private IPPImage IImageCollection_AddImage_000(IImage? image) => AddImage_001(image);

        private IPPImage IImageCollection_AddImage_001(Stream? stream) => AddImage_002(stream);

        private IPPImage IImageCollection_AddImage_002(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) =>
            AddImage_003(stream, loadingStreamBehavior);

        private IPPImage IImageCollection_AddImage_003(byte[]? buffer) => AddImage_004(buffer);

        private IPPImage IImageCollection_AddImage_004(IPPImage? imageSource) => AddImage_000(imageSource);

        /// <summary>This collection's image of the bytes and content type of `image` (another deck's): the one that holds them, else a new one.</summary>
        internal PPImage AddCopy(PPImage image) => Add(image.Bytes, image.GetProperty<string>("ContentType"));

        private PPImage Add(byte[] data, string? contentType = null)
        {
            contentType ??= MediaData.ContentType(data);
            if (MediaData.Holding<PPImage>(this, data, contentType) is PPImage held)
                return held;
            PPImage added = Items.Add(PPImage.Of(this, data, contentType));
            MediaIndex.Added(this, added);
            return added;
        }
    }
}
