using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Marks a hand-written method that saves its receiver, a presentation
    /// (Presentation.Save_NNN). An entry that reads an argument from a Python
    /// object before it runs (StandInEntry.Begin: a chosen-slide save's slide
    /// numbers) holds its receiver as a save from its call's start, the read
    /// included (UndoLog.SaveFromTheStart), rather than from where the method
    /// takes the mark itself (UndoLog.Saving).
    /// </summary>
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = false, Inherited = false)]
    internal sealed class SavesItsReceiverAttribute : Attribute
    {
    }
}
