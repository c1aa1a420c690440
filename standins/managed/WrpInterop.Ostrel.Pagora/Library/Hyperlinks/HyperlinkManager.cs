using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The hyperlink manager of a hyperlink container (a shape, a portion
    /// format, ...): the container made it on its first read and owns it. Each
    /// set method makes a new hyperlink, stores it as the container's click or
    /// mouse-over hyperlink and returns it; each remove method clears it.
    /// </summary>
    public partial class HyperlinkManager
    {
        private IHyperlink SetExternalHyperlinkClick_000(string? url) => Set("HyperlinkClick", Hyperlink.External(url));

        private IHyperlink SetInternalHyperlinkClick_000(ISlide? targetSlide) =>
            Set("HyperlinkClick", Hyperlink.ToSlide(targetSlide));

        private void RemoveHyperlinkClick_000() => Container.SetProperty("HyperlinkClick", null);

        private IHyperlink SetExternalHyperlinkMouseOver_000(string? url) =>
            Set("HyperlinkMouseOver", Hyperlink.External(url));

        private IHyperlink SetInternalHyperlinkMouseOver_000(ISlide? targetSlide) =>
            Set("HyperlinkMouseOver", Hyperlink.ToSlide(targetSlide));

        private void RemoveHyperlinkMouseOver_000() => Container.SetProperty("HyperlinkMouseOver", null);

        private IHyperlink SetMacroHyperlinkClick_000(string? macroName) => Set("HyperlinkClick", Hyperlink.ToMacro(macroName));

        private StandInObject Container =>
            Owner as IHyperlinkContainer as StandInObject ??
            throw new InvalidOperationException("The hyperlink manager belongs to no hyperlink container.");

        private Hyperlink Set(string property, Hyperlink link) => Hold(Container, property, link, "targetSlide")!;

        /// <summary>Stores `link` as the container's click or mouse-over hyperlink; a link to a slide of another presentation is refused.</summary>
        internal static T? Hold<T>(StandInObject container, string property, T? link, string parameter) where T : class
        {
            SameDeck.Require((link as StandInObject)?.GetProperty<StandInObject>("TargetSlide"), container, "slide", parameter);
            container.SetProperty(property, link);
            return link;
        }
    }

    /// <summary>Every hyperlink container keeps its hyperlinks as its manager does (HyperlinkManager.Hold).</summary>
    public partial interface IHyperlinkContainer
    {
        private void HyperlinkClick_Set(IHyperlink? value) => HyperlinkManager.Hold((StandInObject)this, "HyperlinkClick", value, nameof(value));

        private void HyperlinkMouseOver_Set(IHyperlink? value) =>
            HyperlinkManager.Hold((StandInObject)this, "HyperlinkMouseOver", value, nameof(value));
    }
}
