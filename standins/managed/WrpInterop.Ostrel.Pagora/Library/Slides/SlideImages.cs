using System;
using System.Drawing;
using System.Globalization;
using System.IO;
using System.Text;
using Ostrel.Pagora;
using Ostrel.StandIn.Unregistered;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What the stand-in renders for a slide or a shape, since it draws
    /// nothing: a white PNG image of its size (in pixels, one per point,
    /// scaled), or an empty SVG or EMF picture of that size written to the
    /// stream given. Images larger than MaxSide pixels a side are refused.
    /// </summary>
    internal static class SlideImages
    {
        public const int MaxSide = 8192;

        public static IImage Image(StandInObject slide, float scaleX, float scaleY) => Image(SlideSizes.Of(slide), scaleX, scaleY);

        /// <summary>A picture of `size` points, scaled.</summary>
        public static IImage Image(SizeF size, float scaleX, float scaleY) =>
            Placeholder(Pixels(size.Width * scaleX, nameof(scaleX)), Pixels(size.Height * scaleY, nameof(scaleY)));

        public static IImage Image(StandInObject slide, Size imageSize) =>
            Placeholder(Pixels(imageSize.Width, nameof(imageSize)), Pixels(imageSize.Height, nameof(imageSize)));

        /// <summary>The SVG picture, holding the shapes' elements when the options have a shape formatting controller (SvgFormatting).</summary>
        public static void WriteSvg(StandInObject slide, Stream? stream, object? options = null) =>
            WriteSvg(SlideSizes.Of(slide), SvgFormatting.Elements(slide, options), stream);

        /// <summary>An SVG picture of `size` points holding `elements` (none: an empty picture).</summary>
        public static void WriteSvg(SizeF size, string elements, Stream? stream)
        {
            string width = size.Width.ToString(CultureInfo.InvariantCulture);
            string height = size.Height.ToString(CultureInfo.InvariantCulture);
            string svg = $"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{width}\" height=\"{height}\" " +
                         $"viewBox=\"0 0 {width} {height}\"" + (elements.Length == 0 ? "/>\n" : $">\n{elements}</svg>\n");
            DocumentFile.Write(Encoding.UTF8.GetBytes(svg), stream);
        }

        /// <summary>An EMF picture of the slide's size: its header record and its end record.</summary>
        public static void WriteEmf(StandInObject slide, Stream? stream)
        {
            SizeF size = SlideSizes.Of(slide);
            int width = Pixels(size.Width, "size"), height = Pixels(size.Height, "size");
            using var picture = new MemoryStream();
            using (var writer = new BinaryWriter(picture, Encoding.ASCII, leaveOpen: true))
            {
                writer.Write(1); // EMR_HEADER
                writer.Write(88);
                foreach (int bound in new[] { 0, 0, width - 1, height - 1 })
                    writer.Write(bound);
                foreach (int frame in new[] { 0, 0, width * 2540 / 72, height * 2540 / 72 }) // 0.01 mm
                    writer.Write(frame);
                writer.Write(0x464D4520); // " EMF"
                writer.Write(0x00010000);
                writer.Write(88 + 20); // bytes
                writer.Write(2); // records
                writer.Write((short)0);
                writer.Write((short)0);
                writer.Write(0);
                writer.Write(0);
                writer.Write(0);
                foreach (int device in new[] { width, height, width * 254 / 720, height * 254 / 720 })
                    writer.Write(device);
                writer.Write(14); // EMR_EOF
                writer.Write(20);
                writer.Write(0);
                writer.Write(16);
                writer.Write(20);
            }
            DocumentFile.Write(picture.ToArray(), stream);
        }

        /// <summary>The placeholder image of the stand-in: a white PNG image of the size given, in pixels.</summary>
        public static IImage Placeholder(int width, int height) => IImageImpl.Of(BlankPng.Of(width, height));

        private static int Pixels(float length, string parameter)
        {
            double rounded = Math.Round(length);
            if (!(rounded >= 1 && rounded <= MaxSide))
                throw new ArgumentOutOfRangeException(parameter, length,
                    $"An image side must come to 1 to {MaxSide} pixels, not {length}.");
            return (int)rounded;
        }
    }
}
