using System;
using System.IO;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.AI
{
    /// <summary>
    /// The AI agent of the stand-in answers from a fixed local response,
    /// never from the network: a generated presentation (a new one, or a
    /// copy of the template without its slides) has one slide per part of
    /// the response, as many as the content amount asks for, each holding
    /// a text box with its heading and the description; its title is the
    /// description. Translating marks the text of every portion of the
    /// presentation's slides with the language ("[fr] Hello"). An agent
    /// built without a client uses a client of its own; a disposed client
    /// refuses the agent's calls.
    /// </summary>
    public partial class PagoraAIAgent
    {
        /// <summary>The headings of the fixed local response, in order.</summary>
        internal static readonly string[] Headings =
            { "Introduction", "Background", "Key points", "Details", "Examples", "Challenges", "Outlook", "Summary" };

        private void Ctor_000(IAIWebClient? aiClient) =>
            SetProperty("Client", aiClient ?? throw new ArgumentNullException(nameof(aiClient), "The web client is missing."));

        private void Ctor_001() => SetProperty("Client", Make.New<OstrelAIWebClient>(null, ("Url", OstrelAIWebClient.DefaultUrl)));

        private IPresentation GeneratePresentation_000(string? description, PresentationContentAmountType presentationContentAmount) =>
            Generate(description, presentationContentAmount, null);

        private IPresentation GeneratePresentation_001(string? description, PresentationContentAmountType presentationContentAmount,
                                                       IPresentation? presentationTemplate) =>
            Generate(description, presentationContentAmount, presentationTemplate);

        private void Translate_000(IPresentation? presentation, string? language)
        {
            var deck = presentation as Presentation ?? throw new ArgumentNullException(nameof(presentation), "The presentation is missing.");
            ArgumentException.ThrowIfNullOrEmpty(language);
            UsableClient();
            string mark = $"[{language}] ";
            foreach (StandInObject portion in SlideTree.SlidesOf(deck).Items.OfType<Slide>().SelectMany(SlideTexts.Portions).ToArray())
            {
                string text = TextModel.TextOf(portion);
                if (text.Length > 0 && !text.StartsWith(mark, StringComparison.Ordinal))
                    portion.SetProperty("Text", mark + text);
            }
        }

        private Presentation Generate(string? description, PresentationContentAmountType amount, IPresentation? template)
        {
            ArgumentException.ThrowIfNullOrEmpty(description);
            int parts = amount switch
            {
                PresentationContentAmountType.BRIEF => 3,
                PresentationContentAmountType.MEDIUM => 5,
                PresentationContentAmountType.DETAILED => Headings.Length,
                _ => throw new ArgumentOutOfRangeException(nameof(amount), amount, "The content amount is none of PresentationContentAmountType."),
            };
            UsableClient();
            Presentation deck = template == null ? Presentation.New() : CopyOf(template);
            SlideCollection slides = SlideTree.SlidesOf(deck);
            slides.Items.Clear();
            ILayoutSlide layout = SlideTree.LayoutForNewSlides(deck);
            for (int k = 0; k < parts; k++)
            {
                var slide = (StandInObject)LibraryCalls.Call(slides, "AddEmptySlide", 0, layout)!;
                var shapes = LibraryCalls.Child<ShapeCollection>(slide, "Shapes");
                var box = (StandInObject)LibraryCalls.Call(shapes, "AddAutoShape", 0, ShapeType.RECTANGLE, 40f, 40f, 640f, 120f)!;
                TextModel.SetFrameText(LibraryCalls.Child<TextFrame>(box, "TextFrame"), $"{Headings[k]}\r{description}");
            }
            LibraryCalls.Child<DocumentProperties>(deck, "DocumentProperties").SetProperty("Title", description);
            return deck;
        }

        private void UsableClient()
        {
            if (GetProperty<StandInObject>("Client") is StandInObject client && client.IsDisposed)
                throw new ObjectDisposedException(client.GetType().Name, "The agent's web client has been disposed.");
        }

        /// <summary>A copy of a stand-in presentation, through its own document.</summary>
        private static Presentation CopyOf(IPresentation template)
        {
            var source = template as Presentation ?? throw new ArgumentException("The template is no presentation of the library.", nameof(template));
            return PresentationFactory.Open(PresentationSaver.Document(source), null);
        }
    }

    /// <summary>The agent's exception keeps its message.</summary>
    public partial class PagoraAIAgentException
    {
        private void Ctor_000(string? message) => LibraryException.Start(this, message);

        public override string ToString() => LibraryException.Text(this);
    }
}
