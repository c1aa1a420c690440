using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.Pagora.Charts;
using Ostrel.Pagora.Vba;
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
    /// - ListedAgain(which): an item listed where the rule that an object
    ///   lies once, in the list that owns it, forbids (ListedOnce), written
    ///   into an item list past every way in (a list that owns its items
    ///   takes a copy, ItemCollection.Admitted): 0, a colour operation of the
    ///   shape's fill listed by the second shape's fill too; 1, listed twice
    ///   by its own list; 2, the shape listed among the master's shapes too;
    ///   3, listed twice by its own list of more than 64 operations (past the
    ///   holders whose children DocumentReferences compares pair by pair).
    ///   Its save meets what the writer refuses (ObjectGraphWriter.CheckListedOnce).
    /// - ValueOwnedByWhatWasLetGo: a chart on the first slide whose first
    ///   cell holds, as its value, a reference of a VBA project the deck then
    ///   let go (a member that takes any value keeps a copy of such a part,
    ///   HandOver.CopiedByAnyValue; this one is stored past it). Its save
    ///   meets what the writer refuses as an owner named that the document
    ///   does not hold (ObjectGraphWriter.CheckOwnersWritten).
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

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr ListedAgain(int which) => Reported.Call(which, static which => PyValues.WriteValue(Built(shape =>
        {
            ColorOperationCollection OperationsOf(StandInObject box)
            {
                var operations = LibraryCalls.Child<ColorOperationCollection>(
                    LibraryCalls.Child<ColorFormat>(LibraryCalls.Child<FillFormat>(box, "FillFormat"), "SolidFillColor"), "ColorTransform");
                Make.Add<ColorOperation>(operations, ("OperationType", ColorTransformOperation.SHADE), ("Parameter", 0.5f));
                return operations;
            }
            StandInObject shapes = shape.Owner!;
            ColorOperationCollection first = OperationsOf(shape);
            switch (which)
            {
                case 0:
                    OperationsOf((StandInObject)shapes.ItemList[1]!).ItemList.Add(first.ItemList[0]);
                    break;
                case 1:
                    first.ItemList.Add(first.ItemList[0]);
                    break;
                case 3:
                    for (int k = 0; k < ManyOperations; k++)
                        Make.Add<ColorOperation>(first, ("OperationType", ColorTransformOperation.TINT), ("Parameter", k / 100f));
                    first.ItemList.Add(first.ItemList[0]);
                    break;
                default:
                    MasterSlide master = SlideTree.Masters(SlideTree.PresentationOf(shape)!)[0];
                    LibraryCalls.Child<ShapeCollection>(master, "Shapes").ItemList.Add(shape);
                    break;
            }
        })), IntPtr.Zero);

        /// <summary>The operations ListedAgain(3) adds after the first, before it lists the first again.</summary>
        private const int ManyOperations = 70;

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr ValueOwnedByWhatWasLetGo() => Reported.Call(0, static _ => PyValues.WriteValue(Built(static shape =>
        {
            Presentation deck = SlideTree.PresentationOf(shape)!;
            var project = Make.New<VbaProject>(deck);
            deck.PropertyStore["VbaProject"] = project;
            var reference = Make.Add<VbaReferenceOleTypeLib>(LibraryCalls.Child<VbaReferenceCollection>(project, "References"),
                                                             ("Name", "stdole"), ("Libid", "lib1"));
            deck.PropertyStore.Remove("VbaProject"); // let go as a setter lets it go: the project keeps naming the deck
            var chart = Make.Add<Chart>(shape.Owner!, ("Type", ChartType.PIE));
            var workbook = LibraryCalls.Child<ChartDataWorkbook>(LibraryCalls.Child<ChartData>(chart, "ChartData"), "ChartDataWorkbook");
            workbook.Sheet(0).Cell(0, 0).PropertyStore["Value"] = reference;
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
