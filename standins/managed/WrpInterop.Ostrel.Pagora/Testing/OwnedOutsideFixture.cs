using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands Python a presentation that no member of the library builds: a
    /// new deck whose first slide's first shape holds, as its click link, a
    /// hyperlink that a shape in no presentation owns (a store that takes an
    /// object from an owner in no document takes it over, Owners.Take; this
    /// one is stored past it). Its save meets what the writer refuses as an
    /// object held as its own and owned outside the document
    /// (ObjectGraphWriter.OwnedOutside), the guard left for a fault of the
    /// owner rules.
    /// </summary>
    public static class OwnedOutsideFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Deck() => Reported.Call(0, static _ => PyValues.WriteValue(Built()), IntPtr.Zero);

        private static Presentation Built()
        {
            Presentation deck = Presentation.New();
            StandInObject slide = (StandInObject)SlideTree.SlidesOf(deck).ItemList[0]!;
            StandInObject shape = (StandInObject)LibraryCalls.Child<ShapeCollection>(slide, "Shapes").ItemList[0]!;
            StandInObject outside = Make.New<AutoShape>(null);
            var link = Make.New<Hyperlink>(outside, ("ActionType", HyperlinkActionType.JUMP_NEXT_SLIDE));
            outside.PropertyStore["HyperlinkClick"] = link;
            shape.PropertyStore["HyperlinkClick"] = link;
            return deck;
        }
    }
}
