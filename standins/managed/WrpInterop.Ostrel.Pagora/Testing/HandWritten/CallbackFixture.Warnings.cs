using Ostrel.Pagora.Warnings;
using Ostrel.StandIn.Library;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// The warning-information roles of the callback fixture, so that tests
    /// can obtain warning information of each kind (the library hands it
    /// only to callbacks, which Python cannot implement): cast the fixture
    /// to IWarningInfo or to one of the four derived information interfaces.
    /// As a warning it is a COMPATIBILITY_ISSUE described "Warning of the
    /// callback fixture", and it sends itself to a callback as every warning
    /// does.
    /// </summary>
    public sealed partial class CallbackFixture : IKnownIssueWarningInfo, INotImplementedWarningInfo,
                                                  IObsoletePresLockingBehaviorWarningInfo, IPresentationSignedWarningInfo
    {
        private WarningType WarningType_Get() => WarningType.COMPATIBILITY_ISSUE;

        private string Description_Get() => "Warning of the callback fixture";

        private void SendWarning_000(IWarningCallback? receiver) => WarningDelivery.Send(this, receiver);
    }
}
