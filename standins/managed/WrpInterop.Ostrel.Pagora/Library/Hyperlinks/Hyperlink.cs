using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A hyperlink: its action and target in its store. One is made to an
    /// address, to a slide or as a changed copy of another; the navigation
    /// hyperlinks of the static fields are new objects at every read. Two
    /// hyperlinks are equal (equals, ==) when their action, address, target
    /// slide, frame, tooltip, flags, sound and colour source are. The stand-in
    /// never fetches an address and never runs a macro a hyperlink names.
    /// </summary>
    public partial class Hyperlink
    {
        /// <summary>The text by which a hyperlink names the macro it starts.</summary>
        internal const string MacroPrefix = "ppaction://macro?name=";

        private static readonly string[] s_compared =
        {
            "ActionType", "ExternalUrl", "TargetSlide", "TargetFrame", "Tooltip", "History", "HighlightClick",
            "StopSoundOnClick", "Sound", "ColorSource",
        };

        private void Ctor_000(string? url) => Keep(HyperlinkActionType.HYPERLINK, ("ExternalUrl", url));

        private void Ctor_001(ISlide? slide) => Keep(HyperlinkActionType.JUMP_SPECIFIC_SLIDE, ("TargetSlide", slide));

        private void Ctor_002(Hyperlink? source, string? targetFrame, string? tooltip, bool history, bool stopSoundsOnClick,
                              bool highlightClick)
        {
            Make.CopyInto(this, source, nameof(source));
            SetProperty("TargetFrame", targetFrame);
            SetProperty("Tooltip", tooltip);
            SetProperty("History", history);
            SetProperty("StopSoundOnClick", stopSoundsOnClick);
            SetProperty("HighlightClick", highlightClick);
        }

        private static Hyperlink NoAction_Get() => Of(HyperlinkActionType.NO_ACTION);

        private static Hyperlink Media_Get() => Of(HyperlinkActionType.START_STOP_MEDIA);

        private static Hyperlink NextSlide_Get() => Of(HyperlinkActionType.JUMP_NEXT_SLIDE);

        private static Hyperlink PreviousSlide_Get() => Of(HyperlinkActionType.JUMP_PREVIOUS_SLIDE);

        private static Hyperlink FirstSlide_Get() => Of(HyperlinkActionType.JUMP_FIRST_SLIDE);

        private static Hyperlink LastSlide_Get() => Of(HyperlinkActionType.JUMP_LAST_SLIDE);

        private static Hyperlink LastVievedSlide_Get() => Of(HyperlinkActionType.JUMP_LAST_VIEWED_SLIDE);

        private static Hyperlink EndShow_Get() => Of(HyperlinkActionType.JUMP_END_SHOW);

        private bool Equals_000(IHyperlink? hlink) => Equals(hlink);

        public override bool Equals(object? obj)
        {
            if (obj is not Hyperlink other)
                return false;
            foreach (string name in s_compared)
            {
                if (!object.Equals(Compared(this, name), Compared(other, name)))
                    return false;
            }
            return true;
        }

        public override int GetHashCode() =>
            HashCode.Combine(GetProperty<HyperlinkActionType>("ActionType"), GetProperty<string>("ExternalUrl"));

        /// <summary>A value as equality sees it: one never set reads as its default.</summary>
        private static object? Compared(Hyperlink link, string name) =>
            Properties.Read(link, name, concrete: null) switch
            {
                false => null,
                Enum member when Convert.ToInt64(member) == 0 => null,
                var value => value,
            };

        /// <summary>A new hyperlink to `url`.</summary>
        internal static Hyperlink External(string? url) =>
            Make.New<Hyperlink>(null, ("ActionType", HyperlinkActionType.HYPERLINK),
                                ("ExternalUrl", url ?? throw new ArgumentNullException(nameof(url), "The address is missing.")));

        /// <summary>A new hyperlink to `slide`.</summary>
        internal static Hyperlink ToSlide(ISlide? slide) =>
            Make.New<Hyperlink>(null, ("ActionType", HyperlinkActionType.JUMP_SPECIFIC_SLIDE),
                                ("TargetSlide", slide ?? throw new ArgumentNullException(nameof(slide), "The slide is missing.")));

        /// <summary>A new hyperlink that names the macro `name` (kept as text, never run).</summary>
        internal static Hyperlink ToMacro(string? name) =>
            Make.New<Hyperlink>(null, ("ActionType", HyperlinkActionType.START_MACRO),
                                ("ExternalUrl", MacroPrefix + (name ?? throw new ArgumentNullException(nameof(name), "The macro name is missing."))));

        private static Hyperlink Of(HyperlinkActionType action) => Make.New<Hyperlink>(null, ("ActionType", action));

        private void Keep(HyperlinkActionType action, (string Property, object? Value) target)
        {
            SetProperty("ActionType", action);
            SetProperty(target.Property, target.Value);
        }
    }
}
