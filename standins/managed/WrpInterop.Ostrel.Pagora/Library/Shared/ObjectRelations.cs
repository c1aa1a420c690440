using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

// How the objects of the API hang together, for the stand-in's general rules
// (StandIn/ObjectRuleAttributes.cs): the back-references that answer an
// object's owner, the objects the library has only sometimes, and the
// identifiers given on first read, the references an object lives for
// (it leaves the document with their target), the collections that hold
// what a caller hands them as it is, the kind of item a list that is no
// collection of the API holds, and how a list's own add names its item (its
// name, the text None is refused with), as every way into the list names
// it. A subsystem's own hand-written parts may add marks of their types in
// their own files; a mark holds for every object of the type it is on.

namespace Ostrel.Pagora
{
    [BackReference("Presentation", typeof(IPresentation), IncludesReceiver = true)]
    public partial interface IPresentationComponent
    {
    }

    [BackReference("Slide", typeof(IBaseSlide), IncludesReceiver = true)]
    public partial interface ISlideComponent
    {
    }

    // Slide ids: normal and notes slides number from 256, masters and
    // layouts (of slides, notes and handouts) from 2^31, each kind in its own
    // space, as the library's documents number them.
    [Identifier("SlideId", typeof(uint), First = 256, Last = MasterIds.First - 1)]
    public partial interface ISlide
    {
    }

    [Identifier("SlideId", typeof(uint), First = 256, Last = MasterIds.First - 1)]
    public partial interface INotesSlide
    {
    }

    [Identifier("SlideId", typeof(uint), First = MasterIds.First, Space = MasterIds.Space)]
    public partial interface IMasterSlide
    {
    }

    [BackReference("MasterSlide", typeof(IMasterSlide))]
    [Identifier("SlideId", typeof(uint), First = MasterIds.First, Space = MasterIds.Space)]
    public partial interface ILayoutSlide
    {
    }

    [Identifier("SlideId", typeof(uint), First = MasterIds.First, Space = MasterIds.Space)]
    public partial interface IMasterNotesSlide
    {
    }

    [Identifier("SlideId", typeof(uint), First = MasterIds.First, Space = MasterIds.Space)]
    public partial interface IMasterHandoutSlide
    {
    }

    [OptionalObject("NotesSlide")]
    public partial interface INotesSlideManager
    {
    }

    [Identifier("SectionId", typeof(Guid))]
    public partial interface ISection
    {
    }

    [BackReference("Author", typeof(ICommentAuthor))]
    [RemovedWithTarget("Slide")]
    public partial interface IComment
    {
    }

    [BackReference("ParentGroup", typeof(IGroupShape))]
    [OptionalObject("Placeholder")]
    [Identifier("UniqueId", typeof(uint))]
    [Identifier("OfficeInteropShapeId", typeof(uint))]
    public partial interface IShape
    {
    }

    [BackReference("ParentShape", typeof(IShape))]
    public partial interface IShapeElement
    {
    }

    [OptionalObject("EmbeddedData")]
    public partial interface IOleObjectFrame
    {
    }

    [BackReference("ParentShape", typeof(IShape))]
    [BackReference("ParentCell", typeof(ICell))]
    public partial interface ITextFrame
    {
    }

    [OptionalObject("Field")]
    public partial interface IPortion
    {
    }

    [RemovedWithTarget("TargetSlide")]
    [OptionalObject("TargetSlide")]
    public partial interface IHyperlink
    {
    }

    [RemovedWithTarget("TargetSection")]
    public partial interface ISummaryZoomSection
    {
    }

    // The collections that hold what a caller hands them as it is (their add,
    // insert or item set takes an existing object, not a copy), and keep it
    // until they let it go themselves (StandIn/README.md, Lists); every other
    // list owns each of its items once.
    [SharedItems]
    [ItemArgument("label")]
    public partial interface ISensitivityLabelCollection
    {
    }

    [SharedItems]
    [ItemArgument("value")]
    public partial interface IFontSubstRuleCollection
    {
    }

    [SharedItems]
    [ItemArgument("sourceRule")]
    public partial interface IFontFallBackRulesCollection
    {
    }

    // How each list's own add names the item it is handed (StandIn/ItemCollection.cs,
    // Admitted): what it calls it, what it says to None; every way into the
    // list does so. What a list takes of an item that belongs elsewhere its
    // kind decides (ObjectRules.OwnsWhatItIsHanded).
    [ItemArgument("value")]
    public partial interface IParagraphCollection
    {
    }

    [ItemArgument("value")]
    public partial interface IPortionCollection
    {
    }

    [ItemArgument("value")]
    public partial interface ITabCollection
    {
    }

    [ItemArgument("signature")]
    public partial interface IDigitalSignatureCollection
    {
    }

    // How a holder takes an object of these kinds that another owns, where
    // their place in the API does not tell (StandIn/HandOver.cs): the
    // document itself is referred to, and what acts for its holder is held
    // as it is. Every other kind is a setting (a copy of the holder's own)
    // unless the API's lists hold it as a part of the document.
    [HandedAs(Handing.PartOfTheDocument)]
    public partial interface IPresentation
    {
    }

    // A fill or line format is its holder's setting, though the theme's style
    // lists hold formats of these kinds among their items.
    [HandedAs(Handing.Setting)]
    public partial interface IFillFormat
    {
    }

    [HandedAs(Handing.Setting)]
    public partial interface ILineFormat
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface IInterruptionToken
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface IResourceLoadingCallback
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface IProgressCallback
    {
    }

    // The item lists that are no collection of the API.
    [ItemsOf(typeof(IPathSegment))]
    public partial class GeometryPath
    {
    }

    [ItemsOf(typeof(IGeometryPath))]
    public partial class GeometryShape
    {
    }
}

namespace Ostrel.Pagora.Animation
{
    [SharedItems]
    public partial interface IBehaviorCollection
    {
    }

    [SharedItems]
    [ItemArgument("propertyValue")]
    public partial interface IBehaviorPropertyCollection
    {
    }
}

namespace Ostrel.Pagora.MathText
{
    [SharedItems]
    [ItemArgument("item", None = "A math element list holds elements, not None.")]
    public partial interface IMathElementCollection
    {
    }

    [SharedItems]
    [ItemArgument("mathBlock", None = "A math paragraph holds blocks, not None.")]
    public partial interface IMathBlockCollection
    {
    }

    [ItemsOf(typeof(IMathBlock))]
    public partial class MathMatrix
    {
    }
}

namespace Ostrel.Pagora.Effects
{
    [SharedItems]
    public partial interface IImageTransformOperationCollection
    {
    }
}

namespace Ostrel.Pagora.Charts
{
    [BackReference("Chart", typeof(IChart), IncludesReceiver = true)]
    public partial interface IChartComponent
    {
    }

    // The cells a chart value names: a list that refers to what its
    // worksheet owns.
    [HandedAs(Handing.PartOfTheDocument)]
    [ItemArgument("cell", None = "A cell collection takes cells, not None.")]
    public partial interface IChartCellCollection
    {
    }

    // A chart cell collection's cells and a pie chart's split points are no
    // such lists: their worksheet and their series own them, and these lists
    // refer to them, going without them when they go.

    [ItemsOf(typeof(IChartDataCell))]
    public partial class ChartDataWorksheet
    {
    }
}

namespace Ostrel.StandIn.Library
{
    /// <summary>The space of the ids of masters and layouts, and its first number.</summary>
    internal static class MasterIds
    {
        public const long First = 2147483648;
        public const string Space = "MasterSlideId";
    }
}

namespace Ostrel.Pagora.Export
{
    [HandedAs(Handing.Acting)]
    public partial interface IHtmlFormatter
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface IHtmlFormattingController
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface ILinkEmbedController
    {
    }

    [HandedAs(Handing.Acting)]
    public partial interface ISvgShapeFormattingController
    {
    }

    [HandedAs(Handing.Acting)]
    public partial class PresentationAnimationsGenerator
    {
    }
}

namespace Ostrel.Pagora.Export.Xaml
{
    [HandedAs(Handing.Acting)]
    public partial interface IXamlOutputSaver
    {
    }
}

namespace Ostrel.Pagora.Import
{
    [HandedAs(Handing.Acting)]
    public partial interface IExternalResourceResolver
    {
    }
}

namespace Ostrel.Pagora.Warnings
{
    [HandedAs(Handing.Acting)]
    public partial interface IWarningCallback
    {
    }
}

namespace Ostrel.Pagora.AI
{
    [HandedAs(Handing.Acting)]
    public partial interface IAIWebClient
    {
    }
}
