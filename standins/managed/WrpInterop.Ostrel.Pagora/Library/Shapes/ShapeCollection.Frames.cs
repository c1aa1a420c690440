using System;
using System.IO;
using Ostrel.Pagora.Charts;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;
using SmartArtDiagram = Ostrel.Pagora.SmartArt.SmartArt;
using SmartArtLayoutType = Ostrel.Pagora.SmartArt.SmartArtLayoutType;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The builders of frames around other content. Media arrive as data or
    /// as a path: embedded audio is read from its stream during the call (and
    /// joins the presentation's audio), a linked path (media or OLE) is kept
    /// as text and never opened, and embedded OLE data is copied. Zoom frames
    /// keep their target; a summary zoom starts with a section entry for each
    /// section of the presentation.
    /// </summary>
    public partial class ShapeCollection
    {
        // ----- pictures -----------------------------------------------------------------

        private IPictureFrame AddPictureFrame_000(ShapeType shapeType, float x, float y, float width, float height,
                                                  IPPImage? image) =>
            Items.Add(WithPicture(Make.New<PictureFrame>(this, Placed(x, y, width, height, ("ShapeType", shapeType))), image));

        private IPictureFrame InsertPictureFrame_000(int index, ShapeType shapeType, float x, float y, float width,
                                                     float height, IPPImage? image) =>
            Items.Insert(Items.InsertionIndex(index),
                         WithPicture(Make.New<PictureFrame>(this, Placed(x, y, width, height, ("ShapeType", shapeType))), image));

        // ----- video and audio -----------------------------------------------------------

        private IVideoFrame AddVideoFrame_000(float x, float y, float width, float height, string? fname) =>
            Make.Add<VideoFrame>(this, Placed(x, y, width, height, Framed, ("LinkPathLong", fname)));

        private IVideoFrame AddVideoFrame_001(float x, float y, float width, float height, IVideo? video) =>
            Make.Add<VideoFrame>(this, Placed(x, y, width, height, Framed, ("EmbeddedVideo", video)));

        private IVideoFrame InsertVideoFrame_000(int index, float x, float y, float width, float height, string? fname) =>
            Make.Insert<VideoFrame>(this, index, Placed(x, y, width, height, Framed, ("LinkPathLong", fname)));

        private IAudioFrame AddAudioFrameEmbedded_000(float x, float y, float width, float height, Stream? audioStream) =>
            Make.Add<AudioFrame>(this, Placed(x, y, width, height, Framed, ("Embedded", true),
                                              ("EmbeddedAudio", NewAudio(DocumentFile.ReadAll(audioStream)))));

        private IAudioFrame AddAudioFrameEmbedded_001(float x, float y, float width, float height, IAudio? audio) =>
            Make.Add<AudioFrame>(this, Placed(x, y, width, height, Framed, ("Embedded", true), ("EmbeddedAudio", audio)));

        private IAudioFrame InsertAudioFrameEmbedded_000(int index, float x, float y, float width, float height,
                                                         Stream? audioStream) =>
            Make.Insert<AudioFrame>(this, Items.InsertionIndex(index), Placed(x, y, width, height, Framed, ("Embedded", true),
                                    ("EmbeddedAudio", NewAudio(DocumentFile.ReadAll(audioStream)))));

        private IAudioFrame InsertAudioFrameEmbedded_001(int index, float x, float y, float width, float height,
                                                         IAudio? audio) =>
            Make.Insert<AudioFrame>(this, index, Placed(x, y, width, height, Framed, ("Embedded", true),
                                                        ("EmbeddedAudio", audio)));

        private IAudioFrame AddAudioFrameLinked_000(float x, float y, float width, float height, string? fname) =>
            Make.Add<AudioFrame>(this, Placed(x, y, width, height, Framed, ("LinkPathLong", fname)));

        private IAudioFrame InsertAudioFrameLinked_000(int index, float x, float y, float width, float height, string? fname) =>
            Make.Insert<AudioFrame>(this, index, Placed(x, y, width, height, Framed, ("LinkPathLong", fname)));

        private IAudioFrame AddAudioFrameCD_000(float x, float y, float width, float height) =>
            Make.Add<AudioFrame>(this, Placed(x, y, width, height, Framed));

        private IAudioFrame InsertAudioFrameCD_000(int index, float x, float y, float width, float height) =>
            Make.Insert<AudioFrame>(this, index, Placed(x, y, width, height, Framed));

        // ----- OLE objects ---------------------------------------------------------------

        private IOleObjectFrame AddOleObjectFrame_000(float x, float y, float width, float height,
                                                      IOleEmbeddedDataInfo? dataInfo) =>
            Make.Add<OleObjectFrame>(this, Placed(x, y, width, height, ("EmbeddedData", OleData.Copy(dataInfo))));

        private IOleObjectFrame AddOleObjectFrame_001(float x, float y, float width, float height, string? className,
                                                      string? path) =>
            Make.Add<OleObjectFrame>(this, Placed(x, y, width, height, OleData.Linked(className, path)));

        private IOleObjectFrame InsertOleObjectFrame_000(int index, float x, float y, float width, float height,
                                                         IOleEmbeddedDataInfo? dataInfo) =>
            Make.Insert<OleObjectFrame>(this, Items.InsertionIndex(index),
                                        Placed(x, y, width, height, ("EmbeddedData", OleData.Copy(dataInfo))));

        private IOleObjectFrame InsertOleObjectFrame_001(int index, float x, float y, float width, float height,
                                                         string? className, string? path) =>
            Make.Insert<OleObjectFrame>(this, index, Placed(x, y, width, height, OleData.Linked(className, path)));

        // ----- zooms ---------------------------------------------------------------------

        private IZoomFrame AddZoomFrame_000(float x, float y, float width, float height, ISlide? slide) =>
            Make.Add<ZoomFrame>(this, Placed(x, y, width, height, ("TargetSlide", slide), Preview));

        private IZoomFrame AddZoomFrame_001(float x, float y, float width, float height, ISlide? slide, IPPImage? image) =>
            Make.Add<ZoomFrame>(this, Placed(x, y, width, height, ("TargetSlide", slide), Cover, ("ZoomImage", image)));

        private IZoomFrame InsertZoomFrame_000(int index, float x, float y, float width, float height, ISlide? slide) =>
            Make.Insert<ZoomFrame>(this, index, Placed(x, y, width, height, ("TargetSlide", slide), Preview));

        private IZoomFrame InsertZoomFrame_001(int index, float x, float y, float width, float height, ISlide? slide,
                                               IPPImage? image) =>
            Make.Insert<ZoomFrame>(this, index,
                                   Placed(x, y, width, height, ("TargetSlide", slide), Cover, ("ZoomImage", image)));

        private ISectionZoomFrame AddSectionZoomFrame_000(float x, float y, float width, float height, ISection? section) =>
            Make.Add<SectionZoomFrame>(this, Placed(x, y, width, height, ("TargetSection", section), Preview));

        private ISectionZoomFrame AddSectionZoomFrame_001(float x, float y, float width, float height, ISection? section,
                                                          IPPImage? image) =>
            Make.Add<SectionZoomFrame>(this,
                                       Placed(x, y, width, height, ("TargetSection", section), Cover, ("ZoomImage", image)));

        private ISectionZoomFrame InsertSectionZoomFrame_000(int index, float x, float y, float width, float height,
                                                             ISection? section) =>
            Make.Insert<SectionZoomFrame>(this, index, Placed(x, y, width, height, ("TargetSection", section), Preview));

        private ISectionZoomFrame InsertSectionZoomFrame_001(int index, float x, float y, float width, float height,
                                                             ISection? section, IPPImage? image) =>
            Make.Insert<SectionZoomFrame>(this, index, Placed(x, y, width, height, ("TargetSection", section), Cover,
                                                              ("ZoomImage", image)));

        private ISummaryZoomFrame AddSummaryZoomFrame_000(float x, float y, float width, float height) =>
            WithSections(Make.Add<SummaryZoomFrame>(this, Placed(x, y, width, height)));

        private ISummaryZoomFrame InsertSummaryZoomFrame_000(int index, float x, float y, float width, float height) =>
            WithSections(Make.Insert<SummaryZoomFrame>(this, index, Placed(x, y, width, height)));

        // ----- charts and diagrams -------------------------------------------------------

        private IChart AddChart_000(ChartType type, float x, float y, float width, float height) =>
            Make.Add<Chart>(this, Placed(x, y, width, height, ("Type", type)));

        private IChart AddChart_001(ChartType type, float x, float y, float width, float height, bool initWithSample) =>
            Make.Add<Chart>(this, Placed(x, y, width, height, ("Type", type))).Sampled(initWithSample);

        private IChart InsertChart_000(ChartType type, float x, float y, float width, float height, int index) =>
            Make.Insert<Chart>(this, index, Placed(x, y, width, height, ("Type", type)));

        private IChart InsertChart_001(ChartType type, float x, float y, float width, float height, int index,
                                       bool initWithSample) =>
            Make.Insert<Chart>(this, index, Placed(x, y, width, height, ("Type", type))).Sampled(initWithSample);

        private SmartArt.ISmartArt AddSmartArt_000(float x, float y, float width, float height, SmartArtLayoutType layoutType) =>
            Make.Add<SmartArtDiagram>(this, Placed(x, y, width, height, ("Layout", layoutType)));

        // ----- helpers -------------------------------------------------------------------

        /// <summary>Media frames are picture frames of the rectangle shape.</summary>
        private static readonly (string, object?) Framed = ("ShapeType", ShapeType.RECTANGLE);

        private static readonly (string, object?) Preview = ("ImageType", ZoomImageType.PREVIEW);

        private static readonly (string, object?) Cover = ("ImageType", ZoomImageType.COVER);

        /// <summary>The frame's picture fill shows `image`.</summary>
        private static PictureFrame WithPicture(PictureFrame frame, IPPImage? image)
        {
            var fill = LibraryCalls.Child<PictureFillFormat>(frame, "PictureFormat");
            LibraryCalls.Child<Picture>(fill, "Picture").SetProperty("Image", image);
            return frame;
        }

        /// <summary>
        /// New audio of `data`, added to the presentation's audio (as its
        /// add_audio of bytes adds it) when the collection belongs to one.
        /// </summary>
        private IAudio NewAudio(byte[] data)
        {
            if (Owners.FirstOf(this, typeof(IPresentation), includeStart: false) is not StandInObject presentation)
                return Make.New<Audio>(null, ("BinaryData", data));
            var audios = LibraryCalls.Child<AudioCollection>(presentation, "Audios");
            return LibraryCalls.Call(audios, "AddAudio", 3, data) as IAudio ?? Make.Add<Audio>(audios, ("BinaryData", data));
        }

        /// <summary>One entry of the summary zoom for each section of the presentation.</summary>
        private SummaryZoomFrame WithSections(SummaryZoomFrame frame)
        {
            var entries = LibraryCalls.Child<SummaryZoomSectionCollection>(frame, "SummaryZoomCollection");
            if (Owners.FirstOf(this, typeof(IPresentation), includeStart: false) is StandInObject presentation &&
                LibraryCalls.Get(presentation, "Sections") is StandInObject sections)
            {
                foreach (ISection section in sections.Items.OfType<ISection>())
                    entries.Add(section);
            }
            return frame;
        }
    }
}
