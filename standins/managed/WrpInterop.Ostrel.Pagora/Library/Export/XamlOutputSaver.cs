using System;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered.Export.Xaml;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export.Xaml
{
    /// <summary>New XAML options hold the library's output saver, which writes each file it is handed to its path.</summary>
    public partial class XamlOptions
    {
        private void Ctor_000() => SetProperty("OutputSaver", Make.New<IXamlOutputSaverImpl>(this));
    }
}

namespace Ostrel.StandIn.Unregistered.Export.Xaml
{
    internal sealed partial class IXamlOutputSaverImpl
    {
        private void Save_000(string? path, byte[]? data)
        {
            ArgumentNullException.ThrowIfNull(data);
            DocumentFile.Write(data, path);
        }
    }
}
