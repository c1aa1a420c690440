using System;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Everything a deck refers to belongs to it: a member that makes one
    /// object of the document refer to another (a slide to its layout, a
    /// layout to its master, a hyperlink to its slide, a chart value to its
    /// cell) of an object that belongs to a presentation refuses an object of
    /// another presentation, or of none, with the one refusal text that names
    /// what is refused. An object on its own (a portion format made for a
    /// replacement, a hyperlink not yet set) belongs to no deck and takes any.
    /// </summary>
    internal static class SameDeck
    {
        /// <summary>
        /// `item`, when it belongs to the presentation that `holder` belongs
        /// to (or `holder` to none); ArgumentException, naming the item as
        /// `what` and the caller's parameter, otherwise. Null passes (the
        /// caller decides about it).
        /// </summary>
        public static T? Require<T>(T? item, StandInObject holder, string what, string parameter) where T : class
        {
            if (item is StandInObject held && SlideTree.PresentationOf(holder) is Presentation deck &&
                !ReferenceEquals(SlideTree.PresentationOf(held), deck))
                throw new ArgumentException($"The {what} belongs to another presentation; clone it into this one first.", parameter);
            return item;
        }
    }
}
