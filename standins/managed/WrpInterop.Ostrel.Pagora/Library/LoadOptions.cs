using Ostrel.StandIn.Testing;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Load options keep their settings in the property store; the loader
    /// (Documents/PresentationLoader.cs) reads them. Under the test switch
    /// OSTREL_TEST_STANDIN_CALLBACKS new options start with the callback
    /// fixture as their warning and resource-loading callbacks
    /// (Testing/HandWritten/CallbackFixture.cs).
    /// </summary>
    public partial class LoadOptions
    {
        private void Ctor_000() => CallbackFixture.AttachTo(this);

        private void Ctor_001(LoadFormat loadFormat)
        {
            SetProperty("LoadFormat", loadFormat);
            CallbackFixture.AttachTo(this);
        }
    }
}
