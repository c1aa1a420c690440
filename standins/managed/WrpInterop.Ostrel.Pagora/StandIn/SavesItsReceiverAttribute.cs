using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Marks a hand-written method that saves its receiver, a presentation
    /// (Presentation.Save_NNN): the one mark that makes a member a save. Its
    /// entry holds the receiver as a save from its call's start
    /// (UndoLog.SaveItsReceiver), before its arguments are read from Python
    /// objects (StandInEntry.Begin: a chosen-slide save's slide numbers) or
    /// as its work begins.
    /// </summary>
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = false, Inherited = false)]
    internal sealed class SavesItsReceiverAttribute : Attribute
    {
    }
}
