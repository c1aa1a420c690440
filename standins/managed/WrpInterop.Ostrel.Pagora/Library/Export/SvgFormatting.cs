using System;
using System.Collections.Generic;
using System.Linq;
using System.Text;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    /// <summary>
    /// The SVG elements of a slide's shapes, when the SVG options hold a
    /// shape formatting controller: the writer gives the controller each
    /// shape, in order, as an element named "shape" and its place from 1, and
    /// writes the element as the controller left it (its id and event
    /// handlers); a controller that formats text too is given each portion
    /// of the shape's text as a span, written with the portion's text.
    ///
    /// Every controller formats alike: a shape's element is named "shape-"
    /// and the shape's unique id, and a video frame plays on a click; a
    /// portion's span is named after its shape's element and its place among
    /// the portions of the text frame, from 0.
    /// </summary>
    internal static class SvgFormatting
    {
        public static string Elements(StandInObject slide, object? options)
        {
            if (LibraryCalls.Get(options, "ShapeFormattingController") is not StandInObject controller ||
                LibraryCalls.Get(slide, "Shapes") is not StandInObject shapes)
                return "";
            var svg = new StringBuilder();
            StandInObject[] all = shapes.Items.OfType<StandInObject>().ToArray();
            for (int k = 0; k < all.Length; k++)
            {
                SvgShape element = Make.New<SvgShape>(null, ("Id", $"shape{k + 1}"));
                LibraryCalls.Call(controller, "FormatShape", 0, element, all[k]);
                svg.Append("<g").Append(Attributes(element)).Append('>');
                if (controller is ISvgShapeAndTextFormattingController && LibraryCalls.Get(all[k], "TextFrame") is StandInObject frame)
                    svg.Append(Text(controller, frame));
                svg.Append("</g>\n");
            }
            return svg.ToString();
        }

        public static void FormatShape(ISvgShape? svgShape, IShape? shape)
        {
            var element = svgShape as SvgShape ?? throw new ArgumentNullException(nameof(svgShape), "The SVG shape is missing.");
            var given = shape as StandInObject ?? throw new ArgumentNullException(nameof(shape), "The shape is missing.");
            string id = $"shape-{LibraryCalls.Get(given, "UniqueId")}";
            element.SetProperty("Id", id);
            if (given is VideoFrame)
                element.SetEventHandler(SvgEvent.ON_CLICK, $"document.getElementById('{id}').play()");
        }

        public static void FormatText(ISvgTSpan? svgTSpan, IPortion? portion, ITextFrame? textFrame)
        {
            var span = svgTSpan as SvgTSpan ?? throw new ArgumentNullException(nameof(svgTSpan), "The SVG span is missing.");
            var given = portion as StandInObject ?? throw new ArgumentNullException(nameof(portion), "The portion is missing.");
            var frame = textFrame as StandInObject ?? throw new ArgumentNullException(nameof(textFrame), "The text frame is missing.");
            int place = Array.IndexOf(TextModel.Paragraphs(frame).SelectMany(TextModel.Portions).ToArray(), given);
            if (place < 0)
                throw new ArgumentException("The portion is not in the text frame.", nameof(portion));
            object? shape = Owners.FirstOf(frame, typeof(IShape), includeStart: false);
            span.SetProperty("Id", $"shape-{LibraryCalls.Get(shape, "UniqueId")}-{place}");
        }

        private static string Text(StandInObject controller, StandInObject frame)
        {
            var text = new StringBuilder("<text>");
            int place = 0;
            foreach (StandInObject portion in TextModel.Paragraphs(frame).SelectMany(TextModel.Portions))
            {
                SvgTSpan span = Make.New<SvgTSpan>(null, ("Id", $"span{place++}"));
                LibraryCalls.Call(controller, "FormatText", 0, span, portion, frame);
                text.Append("<tspan id=\"").Append(OutputEscaping.MarkupAttribute(span.GetProperty<string>("Id") ?? "")).Append("\">")
                    .Append(OutputEscaping.MarkupText(TextModel.TextOf(portion))).Append("</tspan>");
            }
            return text.Append("</text>").ToString();
        }

        private static string Attributes(SvgShape element)
        {
            var attributes = new StringBuilder();
            if (element.GetProperty<string>("Id") is string id)
                attributes.Append(" id=\"").Append(OutputEscaping.MarkupAttribute(id)).Append('"');
            foreach ((SvgEvent kind, string handler) in element.Handlers)
                attributes.Append(' ').Append(kind.ToString().Replace("_", "").ToLowerInvariant()).Append("=\"")
                          .Append(OutputEscaping.MarkupAttribute(handler)).Append('"');
            return attributes.ToString();
        }
    }
}

namespace Ostrel.Pagora.Export
{
    /// <summary>An SVG element of a shape: its id, and its event handlers by event, one each.</summary>
    public partial class SvgShape
    {
        private void SetEventHandler_000(SvgEvent eventType, string? handler) => SetEventHandler(eventType, handler);

        /// <summary>Sets the handler of an event; None removes it.</summary>
        internal void SetEventHandler(SvgEvent eventType, string? handler)
        {
            if (!Enum.IsDefined(eventType))
                throw new ArgumentOutOfRangeException(nameof(eventType), (int)eventType, "The value names no SVG event.");
            if (handler == null)
                PropertyStore.Remove(Key(eventType));
            else
                SetProperty(Key(eventType), handler);
        }

        internal IEnumerable<(SvgEvent, string)> Handlers =>
            Enum.GetValues<SvgEvent>().Where(e => GetProperty<string>(Key(e)) != null).Select(e => (e, GetProperty<string>(Key(e))!));

        private static string Key(SvgEvent eventType) => $"Handler{eventType}";
    }

    public partial class VideoPlayerHtmlController
    {
        private void FormatShape_000(ISvgShape? svgShape, IShape? shape) => SvgFormatting.FormatShape(svgShape, shape);
    }
}

namespace Ostrel.StandIn.Unregistered.Export
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    internal sealed partial class ISvgShapeFormattingControllerImpl
    {
        private void FormatShape_000(ISvgShape? svgShape, IShape? shape) => SvgFormatting.FormatShape(svgShape, shape);
    }

    internal sealed partial class ISvgShapeAndTextFormattingControllerImpl
    {
        private void FormatShape_000(ISvgShape? svgShape, IShape? shape) => SvgFormatting.FormatShape(svgShape, shape);

        private void FormatText_000(ISvgTSpan? svgTSpan, IPortion? portion, ITextFrame? textFrame) =>
            SvgFormatting.FormatText(svgTSpan, portion, textFrame);
    }
}
