using Ostrel.StandIn.Testing;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Load options keep their settings in the property store; the loader
    /// (Documents/PresentationLoader.cs) reads them. New options hold their
    /// own blob management and spreadsheet options, as the library's do
    /// (a caller may replace them, or set None). Under the test switch
    /// OSTREL_TEST_STANDIN_CALLBACKS new options start with the callback
    /// fixture as their warning and resource-loading callbacks
    /// (Testing/HandWritten/CallbackFixture.cs).
    /// </summary>
    public partial class LoadOptions
    {
        private void Ctor_000() => Start();

        private void Ctor_001(LoadFormat loadFormat)
        {
            SetProperty("LoadFormat", loadFormat);
            Start();
        }

        private void Start()
        {
            SetProperty("BlobManagementOptions", Make.New<BlobManagementOptions>(this));
            SetProperty("SpreadsheetOptions", Make.New<SpreadsheetOptions>(this));
            CallbackFixture.AttachTo(this);
        }
    }
}
