using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// A stand-in object that names a value of the whole process
    /// (Owners.OfTheProcess: a behaviour property by its value): a document
    /// writes it as a node like any other, and the reader puts the process's
    /// value in its place wherever the node is held
    /// (ReadObjects.TakeValuesOfTheProcess), so that what reopens is that
    /// value, as before the save, and no deck's own.
    /// </summary>
    internal interface IProcessValue
    {
        /// <summary>The process's value the object, as read, names; null when it names none (it stays as read).</summary>
        StandInObject? OfTheProcess();
    }
}
