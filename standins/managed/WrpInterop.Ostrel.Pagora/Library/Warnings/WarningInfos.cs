using System;
using Ostrel.Pagora.Warnings;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>A warning sends itself to a callback: the callback's `warning` hears of it, and its answer is the callback's business.</summary>
    internal static class WarningDelivery
    {
        public static void Send(IWarningInfo info, IWarningCallback? receiver)
        {
            ArgumentNullException.ThrowIfNull(receiver);
            LibraryCalls.Call(receiver, "Warning", 0, info);
        }
    }
}

namespace Ostrel.StandIn.Unregistered.Warnings
{
    using Ostrel.StandIn.Library;

    internal sealed partial class IWarningInfoImpl
    {
        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }

    internal sealed partial class IKnownIssueWarningInfoImpl
    {
        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }

    internal sealed partial class INotImplementedWarningInfoImpl
    {
        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }

    internal sealed partial class IObsoletePresLockingBehaviorWarningInfoImpl
    {
        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }

    internal sealed partial class IPresentationSignedWarningInfoImpl
    {
        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }
}
