using System;
using Ostrel.Pagora.Export;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    // The picture of a picture fill and of a picture bullet is the library's
    // Picture class (the interface IPagoraPicture is not named after it).

    /// <summary>
    /// A picture fill. The stand-in never resamples an image: deleting the
    /// cropped areas sets the four crop values to 0 and hands back the
    /// picture's image as it is; compressing deletes them when asked, notes
    /// the resolution as the fill's dpi (a document's own resolution leaves
    /// it) and answers whether there was an image to compress.
    /// </summary>
    public partial class PictureFillFormat
    {
        private static readonly string[] CropProperties = { "CropLeft", "CropTop", "CropRight", "CropBottom" };

        private IPagoraPicture Picture_Get() => LibraryCalls.Child<Picture>(this, "Picture");

        private bool CompressImage_000(bool deleteCroppedAreasOfImage, PicturesCompression resolution) =>
            Compress(deleteCroppedAreasOfImage, resolution switch
            {
                PicturesCompression.DPI330 => 330,
                PicturesCompression.DPI220 => 220,
                PicturesCompression.DPI150 => 150,
                PicturesCompression.DPI96 => 96,
                PicturesCompression.DPI72 => 72,
                PicturesCompression.DOCUMENT_RESOLUTION => null,
                _ => throw new ArgumentOutOfRangeException(nameof(resolution), resolution, "No such picture compression."),
            });

        private bool CompressImage_001(bool deleteCroppedAreasOfImage, float resolution) =>
            Compress(deleteCroppedAreasOfImage, float.IsFinite(resolution) && resolution >= 1 && resolution <= int.MaxValue
                ? (int)MathF.Round(resolution)
                : throw new ArgumentOutOfRangeException(nameof(resolution), resolution, "A resolution is a number of dots per inch, at least 1."));

        private IPPImage? DeletePictureCroppedAreas_000()
        {
            foreach (string crop in CropProperties)
                SetProperty(crop, 0f);
            return ImageOf();
        }

        private bool Compress(bool deleteCroppedAreas, int? dpi)
        {
            if (ImageOf() == null)
                return false;
            if (deleteCroppedAreas)
                DeletePictureCroppedAreas_000();
            if (dpi != null)
                SetProperty("Dpi", dpi.Value);
            return true;
        }

        /// <summary>The fill picture's image, null when it has none.</summary>
        private IPPImage? ImageOf() =>
            LibraryCalls.Kept<Picture>(this, "Picture") is Picture picture ? picture.GetProperty<IPPImage>("Image") : null;
    }

    public partial class BulletFormat
    {
        private IPagoraPicture Picture_Get() => LibraryCalls.Child<Picture>(this, "Picture");
    }
}
