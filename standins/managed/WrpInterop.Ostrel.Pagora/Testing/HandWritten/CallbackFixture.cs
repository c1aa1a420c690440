using System;
using System.Globalization;
using System.IO;
using System.Text;
using Ostrel.Pagora;
using Ostrel.Pagora.Import;
using Ostrel.Pagora.Warnings;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Test-only managed callbacks, since Python objects cannot implement the
    /// API's callback interfaces. With the test switch
    /// OSTREL_TEST_STANDIN_CALLBACKS set (to anything but the empty text),
    /// every new LoadOptions holds a new fixture as its WarningCallback and its
    /// ResourceLoadingCallback; a test reads it from there and reaches its
    /// other roles through the cast statics (IProgressCallback._cast_to,
    /// IResourceLoadingArgs._cast_to, IFindResultCallback._cast_to,
    /// importing.IExternalResourceResolver._cast_to). One object plays every
    /// role:
    ///
    ///   warning callback     Warning(info): answers CONTINUE
    ///   resource callback    ResourceLoading(args): SKIP for a URI starting
    ///                        "skip:", DEFAULT for no URI, else sets the
    ///                        URI's UTF-8 bytes as the data: USER_PROVIDED
    ///   progress callback    Reporting(value)
    ///   resource arguments   OriginalUri "fixture:original", Uri (kept),
    ///                        SetData(data)
    ///   find-result callback FoundResult(text frame, source text, found
    ///                        text, position)
    ///   resource resolver    ResolveUri(base, relative): the relative URI
    ///                        resolved against the base as text, fetching
    ///                        nothing; GetEntity(uri): a new memory stream of
    ///                        the UTF-8 bytes of "fixture entity " and the URI
    ///   warning information  see CallbackFixture.Warnings.cs
    ///
    /// Every call writes a journal line "CallbackFixture.&lt;Method&gt; ...".
    /// </summary>
    public sealed partial class CallbackFixture : StandInObject, IWarningCallback, IResourceLoadingCallback, IProgressCallback,
                                                  IResourceLoadingArgs, IFindResultCallback, IExternalResourceResolver
    {
        private const string Name = nameof(CallbackFixture);

        private static readonly bool s_attached =
            !string.IsNullOrEmpty(Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_CALLBACKS"));

        /// <summary>Gives new load options the fixture, when the test switch is on.</summary>
        internal static void AttachTo(LoadOptions options)
        {
            if (!s_attached)
                return;
            var fixture = new CallbackFixture();
            options.SetProperty("WarningCallback", fixture);
            options.SetProperty("ResourceLoadingCallback", fixture);
        }

        private ReturnAction Warning_000(IWarningInfo? warning)
        {
            Journal.Write(Name, "Warning",
                          JournalArg.Text("type", JournalValues.Format(LibraryCalls.Get(warning, "WarningType"))),
                          JournalArg.Text("description", JournalValues.Format(LibraryCalls.Get(warning, "Description"))));
            return ReturnAction.CONTINUE;
        }

        private ResourceLoadingAction ResourceLoading_000(IResourceLoadingArgs? args)
        {
            string? uri = LibraryCalls.Get(args, "Uri") as string;
            Journal.Write(Name, "ResourceLoading", JournalArg.Text("uri", uri ?? "<null>"));
            if (args == null || string.IsNullOrEmpty(uri))
                return ResourceLoadingAction.DEFAULT;
            if (uri.StartsWith("skip:", StringComparison.Ordinal))
                return ResourceLoadingAction.SKIP;
            LibraryCalls.Call(args, "SetData", 0, Encoding.UTF8.GetBytes(uri));
            return ResourceLoadingAction.USER_PROVIDED;
        }

        private void Reporting_000(double progressValue) =>
            Journal.Write(Name, "Reporting", JournalArg.Text("progress_value", progressValue.ToString("R", CultureInfo.InvariantCulture)));

        private string OriginalUri_Get() => "fixture:original";

        private void FoundResult_000(ITextFrame? textFrame, string? sourceText, string? foundText, int textPosition) =>
            Journal.Write(Name, "FoundResult", JournalArg.Text("text_frame", JournalValues.Format(textFrame)),
                          JournalArg.Text("source_text", sourceText ?? "<null>"), JournalArg.Text("found_text", foundText ?? "<null>"),
                          JournalArg.Int("text_position", textPosition));

        private string? ResolveUri_000(string? baseUri, string? relativeUri)
        {
            Journal.Write(Name, "ResolveUri", JournalArg.Text("base_uri", baseUri ?? "<null>"),
                          JournalArg.Text("relative_uri", relativeUri ?? "<null>"));
            if (relativeUri == null || baseUri == null ||
                !Uri.TryCreate(baseUri, UriKind.Absolute, out Uri? root) || !Uri.TryCreate(root, relativeUri, out Uri? resolved))
                return relativeUri;
            return resolved.AbsoluteUri;
        }

        private Stream GetEntity_000(string? absoluteUri)
        {
            Journal.Write(Name, "GetEntity", JournalArg.Text("absolute_uri", absoluteUri ?? "<null>"));
            return new MemoryStream(Encoding.UTF8.GetBytes("fixture entity " + absoluteUri));
        }

        private void SetData_000(byte[]? data) =>
            Journal.Write(Name, "SetData", JournalArg.Text("data", data == null ? "<null>" : Convert.ToHexString(data)));
    }
}
