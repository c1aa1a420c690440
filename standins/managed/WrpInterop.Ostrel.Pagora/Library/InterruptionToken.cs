using System;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The token of an interruption source (or InterruptionToken.None, which
    /// no one interrupts); the loader checks it before it reads a document.
    /// </summary>
    public partial class InterruptionToken
    {
        private static readonly InterruptionToken s_none = new();

        private InterruptionTokenSource? _source;

        internal static InterruptionToken Of(InterruptionTokenSource source) => new() { _source = source };

        private static InterruptionToken None_Get() => s_none;

        private bool IsInterruptionRequested_Get() => _source != null && _source.IsRequested;

        private void ThrowIfInterruptionRequested_000()
        {
            if (IsInterruptionRequested_Get())
                throw new OperationCanceledException("The operation was interrupted through its interruption token.");
        }
    }
}
