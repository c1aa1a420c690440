using System;
using System.Drawing;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.Pagora.LowCode;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A normal slide: its number is its place in the presentation's slides
    /// (from 1), and setting the number moves it there. A new slide carries
    /// the placeholders of its layout (Placeholders), and reset gives each
    /// placeholder shape the frame of its base placeholder again and drops
    /// its own fill, line, effect and 3-D formats. Rendering draws nothing:
    /// an image is a white picture of the slide's size, SVG and EMF are an
    /// empty picture of that size (SlideImages).
    /// </summary>
    public partial class Slide
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Placeholders.FillSlide(this);
        }

        private void Reset_000()
        {
            foreach (Shape shape in Collect.Walk(this))
            {
                if (Placeholders.BaseOf(shape) is not Shape model)
                    continue;
                foreach (string value in s_frameValues)
                    shape.SetProperty(value, model.GetProperty<float>(value));
                foreach (string format in s_ownFormats)
                    Owners.Drop(shape, format);
            }
        }

        private static readonly string[] s_frameValues = { "X", "Y", "Width", "Height", "Rotation" };

        private static readonly string[] s_ownFormats = { "FillFormat", "LineFormat", "EffectFormat", "ThreeDFormat" };

        private void Remove_000() => ItemCollection.RemoveOwn<SlideCollection>(this);

        /// <summary>The comments on this slide of `author`, of every author for None.</summary>
        private IComment[] GetSlideComments_000(ICommentAuthor? author)
        {
            ICommentAuthor[] authors = author != null
                ? new[] { author }
                : SlideTree.PresentationOf(this) is Presentation presentation
                    ? SlideTree.AuthorsOf(presentation).Items.ToArray<ICommentAuthor>()
                    : Array.Empty<ICommentAuthor>();
            return authors.OfType<CommentAuthor>()
                          .SelectMany(a => a.Comments().Items.OfType<Comment>())
                          .Where(comment => ReferenceEquals(comment.GetProperty<object>("Slide"), this))
                          .Cast<IComment>().ToArray();
        }

        private IImage GetImage_000(float scaleX, float scaleY) => SlideImages.Image(this, scaleX, scaleY);

        private IImage GetImage_001() => SlideImages.Image(this, 1f, 1f);

        private IImage GetImage_002(Size imageSize) => SlideImages.Image(this, imageSize);

        private IImage GetImage_003(ITiffOptions? options) => SlideImages.Image(this, 1f, 1f);

        private IImage GetImage_004(IRenderingOptions? options) => SlideImages.Image(this, 1f, 1f);

        private IImage GetImage_005(IRenderingOptions? options, float scaleX, float scaleY) => SlideImages.Image(this, scaleX, scaleY);

        private IImage GetImage_006(IRenderingOptions? options, Size imageSize) => SlideImages.Image(this, imageSize);

        private void WriteAsSvg_000(Stream? stream) => SlideImages.WriteSvg(this, stream);

        private void WriteAsSvg_001(Stream? stream, ISVGOptions? svgOptions) => SlideImages.WriteSvg(this, stream, svgOptions);

        private void WriteAsEmf_000(Stream? stream) => SlideImages.WriteEmf(this, stream);

        /// <summary>The slides that own this one (refused for a slide in none: ItemCollection.OwningCollection).</summary>
        private ItemCollection Collection() => ItemCollection.OwningCollection<SlideCollection>(this);
    }
}
