namespace Ostrel.Pagora
{
    /// <summary>Interrupts the operations given its token; the token sees the source's state.</summary>
    public partial class InterruptionTokenSource
    {
        private InterruptionToken? _token;
        private bool _interrupted;

        private void Interrupt_000() => _interrupted = true;

        internal bool IsRequested => _interrupted;

        private bool IsInterruptionRequested_Get() => _interrupted;

        private InterruptionToken Token_Get() => _token ??= InterruptionToken.Of(this);
    }
}
