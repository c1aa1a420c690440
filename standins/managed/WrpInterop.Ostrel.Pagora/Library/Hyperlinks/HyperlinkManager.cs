using System;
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

        private Hyperlink Set(string property, Hyperlink link)
        {
            Container.SetProperty(property, link);
            return link;
        }
    }

    /// <summary>Every hyperlink container keeps its hyperlinks in its own store, as its manager does.</summary>
    public partial interface IHyperlinkContainer
    {
        private void HyperlinkClick_Set(IHyperlink? value) => ((StandInObject)this).SetProperty("HyperlinkClick", value);

        private void HyperlinkMouseOver_Set(IHyperlink? value) =>
            ((StandInObject)this).SetProperty("HyperlinkMouseOver", value);
    }
}
