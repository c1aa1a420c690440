using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The text format of a chart element. Its text block and paragraph
    /// formats are the text model's (TextFrameFormat, ParagraphFormat), as
    /// the library's are; its character format is a ChartPortionFormat.
    /// Copying between it and a text frame copies the character settings
    /// (the values, not the fill, line and font objects): to every portion
    /// of the frame, or from the frame's first portion.
    /// </summary>
    public partial class ChartTextFormat
    {
        private IChartTextBlockFormat TextBlockFormat_Get() => LibraryCalls.Child<TextFrameFormat>(this, "TextBlockFormat");

        private IChartParagraphFormat ParagraphFormat_Get() => LibraryCalls.Child<ParagraphFormat>(this, "ParagraphFormat");

        private void CopyTo_000(ITextFrame? destTextFrame)
        {
            StandInObject frame = Frame(destTextFrame, nameof(destTextFrame));
            foreach (StandInObject paragraph in TextModel.Paragraphs(frame))
            {
                foreach (StandInObject portion in TextModel.Portions(paragraph))
                    CopyValues(PortionFormat, LibraryCalls.Child<PortionFormat>(portion, "PortionFormat"));
            }
        }

        private void CopyFrom_000(ITextFrame? sourceTextFrame)
        {
            StandInObject frame = Frame(sourceTextFrame, nameof(sourceTextFrame));
            StandInObject? first = TextModel.Paragraphs(frame).SelectMany(TextModel.Portions).FirstOrDefault();
            if (first != null)
                CopyValues(LibraryCalls.Child<PortionFormat>(first, "PortionFormat"), PortionFormat);
        }

        private ChartPortionFormat PortionFormat => LibraryCalls.Child<ChartPortionFormat>(this, "PortionFormat");

        private static StandInObject Frame(ITextFrame? frame, string parameter) =>
            frame as StandInObject ?? throw new ArgumentNullException(parameter);

        private static void CopyValues(StandInObject from, StandInObject to)
        {
            foreach ((string name, object? value) in from.PropertyStore.ToArray())
            {
                if (value is not StandInObject)
                    to.SetProperty(name, value);
            }
        }
    }
}
