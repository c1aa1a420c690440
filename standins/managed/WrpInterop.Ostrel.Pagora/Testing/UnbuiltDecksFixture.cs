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
    /// Hands Python presentations that no member of the library builds, each
    /// a new deck whose first slide's first shape was changed past the rules:
    /// - OwnedOutside: the shape holds, as its click link, a hyperlink that a
    ///   shape in no presentation owns (a store that takes an object from an
    ///   owner in no document takes it over, Owners.Take; this one is stored
    ///   past it). Its save meets what the writer refuses as an object held
    ///   as its own and owned outside the document
    ///   (ObjectGraphWriter.OwnedOutside), the guard left for a fault of the
    ///   owner rules.
    /// - LackingIdentifiers: the shape lacks its identifiers (every object a
    ///   deck makes or takes in gets them, Identifiers). Its save gives them
    ///   as it writes the shape (ObjectGraphWriter), the writing a save does
    ///   of its own.
    /// </summary>
    public static class UnbuiltDecksFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr OwnedOutside() => Reported.Call(0, static _ => PyValues.WriteValue(Built(static shape =>
        {
            StandInObject outside = Make.New<AutoShape>(null);
            var link = Make.New<Hyperlink>(outside, ("ActionType", HyperlinkActionType.JUMP_NEXT_SLIDE));
            outside.PropertyStore["HyperlinkClick"] = link;
            shape.PropertyStore["HyperlinkClick"] = link;
        })), IntPtr.Zero);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr LackingIdentifiers() => Reported.Call(0, static _ => PyValues.WriteValue(Built(static shape =>
        {
            foreach (IdentifierAttribute mark in ObjectRules.IdentifiersOf(shape.GetType()))
                shape.PropertyStore.Remove(mark.Property);
        })), IntPtr.Zero);

        /// <summary>A new deck, its first slide's first shape changed by `change`.</summary>
        private static Presentation Built(Action<StandInObject> change)
        {
            Presentation deck = Presentation.New();
            StandInObject slide = (StandInObject)SlideTree.SlidesOf(deck).ItemList[0]!;
            change((StandInObject)LibraryCalls.Child<ShapeCollection>(slide, "Shapes").ItemList[0]!);
            return deck;
        }
    }
}
