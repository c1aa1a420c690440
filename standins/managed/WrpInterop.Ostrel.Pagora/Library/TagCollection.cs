using System;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Tags: named text values (NamedTexts). The item list holds the names, in
    /// the order the tags were added (so the collection's length, iteration
    /// and containment see the names); the values are kept beside them. Names
    /// are compared without regard to case, as the tags of presentation
    /// documents are; adding a tag whose name exists replaces its value.
    /// </summary>
    public partial class TagCollection : IDocumentState
    {
        private NamedTexts? _texts;

        private NamedTexts Texts => _texts ??= new NamedTexts(this, StringComparer.OrdinalIgnoreCase, "tags");

        private int Add_000(string? name, string? value) => Texts.Set(name, value);

        private void Remove_000(string? name) => Texts.Remove(name);

        private int IndexOfName_000(string? name) => Texts.IndexOf(name);

        private void RemoveAt_000(int index) => Texts.RemoveAt(index);

        private void Clear_000() => Texts.Clear();

        private string GetValueByIndex_000(int index) => Texts.ValueAt(index);

        private string GetNameByIndex_000(int index) => Texts.NameAt(index);

        private string[] GetNamesOfTags_000() => Texts.Names.ToArray();

        /// <summary>A copied collection (of a cloned slide) gets the values too.</summary>
        protected internal override void CopyStateTo(StandInObject copy) => Texts.CopyTo(((TagCollection)copy).Texts);

        /// <summary>[[name, value], ...] in order.</summary>
        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => Texts.Save();

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path) => Texts.Load(state, reader, path);
    }
}
