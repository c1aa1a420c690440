using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The cell exceptions keep their message as every library exception does
    /// (LibraryException) and the reference of the cell they are about, None
    /// when made without one.
    /// </summary>
    internal static class CellException
    {
        public static void Start(StandInObject exception, string? message, string? reference)
        {
            LibraryException.Start(exception, message);
            exception.SetProperty("Reference", reference);
        }
    }
}

namespace Ostrel.Pagora.Spreadsheet
{
    public partial class CellCircularReferenceException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference) => CellException.Start(this, message, reference);
    }

    public partial class CellInvalidFormulaException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference) => CellException.Start(this, message, reference);
    }

    public partial class CellInvalidReferenceException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference) => CellException.Start(this, message, reference);
    }

    public partial class CellUnsupportedDataException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }
}
