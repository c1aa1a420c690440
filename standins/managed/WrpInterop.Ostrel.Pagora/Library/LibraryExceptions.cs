using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;

    /// <summary>
    /// The library's exception classes. Each keeps the message it was made
    /// with, or the message .NET gives an exception made without one, and
    /// shows itself as a .NET exception does: "&lt;full type name&gt;: &lt;message&gt;".
    /// Constructors are found on the constructed type only, so every class
    /// declares its two; the roots declare ToString for their subtrees.
    /// </summary>
    internal static class LibraryException
    {
        private const string MessageKey = "Message";

        public static void Start(StandInObject exception, string? message) =>
            exception.SetProperty(MessageKey, message ?? $"Exception of type '{exception.GetType().FullName}' was thrown.");

        public static string Text(StandInObject exception) =>
            $"{exception.GetType().FullName}: {exception.GetProperty<string>(MessageKey)}";
    }
}

namespace Ostrel.Pagora
{
    public partial class InvalidPasswordException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        public override string ToString() => LibraryException.Text(this);
    }

    public partial class OOXMLException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        public override string ToString() => LibraryException.Text(this);
    }

    public partial class OOXMLCorruptFileException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptxException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptxEditException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptxReadException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptxCorruptFileException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptxUnsupportedFormatException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class OdpException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        public override string ToString() => LibraryException.Text(this);
    }

    public partial class OdpReadException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);

        public override string ToString() => LibraryException.Text(this);
    }

    public partial class PptEditException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptReadException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptCorruptFileException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }

    public partial class PptUnsupportedFormatException
    {
        private void Ctor_000() => LibraryException.Start(this, null);

        private void Ctor_001(string? message) => LibraryException.Start(this, message);
    }
}
