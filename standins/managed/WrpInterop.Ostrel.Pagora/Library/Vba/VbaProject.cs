using System;
using System.IO;
using System.Linq;
using System.Text.Json;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Vba
{
    /// <summary>
    /// A VBA project: its name, its modules and its references. A new project
    /// is named "VBAProject" and empty. Its binary form is the stand-in's own
    /// (VbaBinary): the modules' source code is data, kept and handed back as
    /// text, never compiled or run.
    /// </summary>
    public partial class VbaProject
    {
        internal const string DefaultName = "VBAProject";

        private void Ctor_000() => SetProperty("Name", DefaultName);

        private void Ctor_001(byte[]? data) => VbaBinary.Read(this, data);

        private byte[] ToBinary_000() => VbaBinary.Write(this);

        internal VbaModuleCollection Modules => LibraryCalls.Child<VbaModuleCollection>(this, "Modules");

        internal VbaReferenceCollection References => LibraryCalls.Child<VbaReferenceCollection>(this, "References");
    }

    /// <summary>Both ways of making a project: the factory's empty project and one read from binary data.</summary>
    public partial class VbaProjectFactory
    {
        private IVbaProject CreateVbaProject_000() => Make.New<VbaProject>(null, ("Name", VbaProject.DefaultName));

        private IVbaProject ReadVbaProject_000(byte[]? data)
        {
            var project = Make.New<VbaProject>(null);
            VbaBinary.Read(project, data);
            return project;
        }
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Vba;

    /// <summary>
    /// The stand-in's binary form of a VBA project, UTF-8 JSON:
    /// {"format": "ostrel.pagora stand-in VBA project", "version": 1,
    ///  "name": "VBAProject", "password_protected": false,
    ///  "modules": [{"name": "Module1", "source": "Sub Hello()..."}],
    ///  "references": [{"name": "stdole", "libid": "*\\G{...}#2.0#0#..."}]}.
    /// Reading checks every member and refuses anything else with
    /// InvalidDataException; nothing in it is run.
    /// </summary>
    internal static class VbaBinary
    {
        public const string FormatName = "ostrel.pagora stand-in VBA project";
        public const int MaxBytes = 16 * 1024 * 1024;

        private static readonly JsonDocumentOptions s_options = new() { MaxDepth = 8 };

        public static byte[] Write(VbaProject project)
        {
            var root = new JsonObject
            {
                ["format"] = FormatName,
                ["version"] = 1,
                ["name"] = project.GetProperty<string>("Name"),
                ["password_protected"] = project.GetProperty<bool>("IsPasswordProtected"),
                ["modules"] = new JsonArray(project.Modules.Items.OfType<VbaModule>().Select(module => (JsonNode)new JsonObject
                {
                    ["name"] = module.GetProperty<string>("Name"),
                    ["source"] = module.GetProperty<string>("SourceCode"),
                }).ToArray()),
                ["references"] = new JsonArray(project.References.Items.OfType<StandInObject>().Select(reference => (JsonNode)new JsonObject
                {
                    ["name"] = LibraryCalls.Get(reference, "Name") as string,
                    ["libid"] = LibraryCalls.Get(reference, "Libid") as string,
                }).ToArray()),
            };
            return DocumentFile.Serialize(root);
        }

        public static void Read(VbaProject project, byte[]? data)
        {
            ArgumentNullException.ThrowIfNull(data);
            if (data.Length > MaxBytes)
                throw new InvalidDataException($"The VBA project is larger than {MaxBytes} bytes.");
            JsonObject root;
            try
            {
                root = JsonNode.Parse(data, documentOptions: s_options) as JsonObject ?? throw NoProject();
                if (Text(root["format"]) != FormatName || root["version"]?.GetValue<int>() != 1)
                    throw NoProject();
                project.SetProperty("Name", Text(root["name"]) ?? VbaProject.DefaultName);
                project.SetProperty("IsPasswordProtected", root["password_protected"]?.GetValue<bool>() ?? false);
                foreach (JsonNode? module in List(root["modules"]))
                {
                    Make.Add<VbaModule>(project.Modules, ("Name", Required(module, "name")),
                                        ("SourceCode", Text(Fields(module)["source"]) ?? ""));
                }
                foreach (JsonNode? reference in List(root["references"]))
                {
                    project.References.Items.Add(Make.New<VbaReferenceOleTypeLib>(null, ("Name", Required(reference, "name")),
                                                                                     ("Libid", Text(Fields(reference)["libid"]))));
                }
            }
            catch (Exception error) when (error is JsonException or InvalidOperationException or FormatException or ArgumentException)
            {
                throw new InvalidDataException("The data is no VBA project of the stand-in library: " + error.Message, error);
            }
        }

        private static JsonArray List(JsonNode? node) => node as JsonArray ?? (node == null ? new JsonArray() : throw NoProject());

        private static JsonObject Fields(JsonNode? node) => node as JsonObject ?? throw NoProject();

        private static string Required(JsonNode? node, string name) => Text(Fields(node)[name]) ?? throw NoProject();

        private static string? Text(JsonNode? node) => node?.GetValue<string>();

        private static InvalidDataException NoProject() =>
            new("The data is no VBA project of the stand-in library, which reads only the binary form it writes itself.");
    }
}
