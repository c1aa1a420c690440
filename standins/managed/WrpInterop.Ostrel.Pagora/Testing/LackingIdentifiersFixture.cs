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
    /// Hands Python a presentation that no member of the library leaves so: a
    /// new deck whose first slide's first shape lacks its identifiers (every
    /// object a deck makes or takes in gets them, Identifiers). Its save
    /// gives them as it writes the shape (ObjectGraphWriter), the writing a
    /// save does of its own.
    /// </summary>
    public static class LackingIdentifiersFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Deck() => Reported.Call(0, static _ => PyValues.WriteValue(Built()), IntPtr.Zero);

        private static Presentation Built()
        {
            Presentation deck = Presentation.New();
            StandInObject slide = (StandInObject)SlideTree.SlidesOf(deck).ItemList[0]!;
            StandInObject shape = (StandInObject)LibraryCalls.Child<ShapeCollection>(slide, "Shapes").ItemList[0]!;
            foreach (IdentifierAttribute mark in ObjectRules.IdentifiersOf(shape.GetType()))
                shape.PropertyStore.Remove(mark.Property);
            return deck;
        }
    }
}
