using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Spreadsheet
{
    /// <summary>
    /// The cell exceptions keep their message as every library exception does
    /// (LibraryException) and the reference of the cell they are about, None
    /// when made without one.
    /// </summary>
    public partial class CellCircularReferenceException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference)
        {
            LibraryException.Start(this, message);
            SetProperty("Reference", reference);
        }
    }

    public partial class CellInvalidFormulaException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference)
        {
            LibraryException.Start(this, message);
            SetProperty("Reference", reference);
        }
    }

    public partial class CellInvalidReferenceException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        private void Ctor_002(string? message, string? reference)
        {
            LibraryException.Start(this, message);
            SetProperty("Reference", reference);
        }
    }

    public partial class CellUnsupportedDataException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }
}
