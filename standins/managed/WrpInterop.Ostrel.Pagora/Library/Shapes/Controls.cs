using System;
using System.Collections.Generic;
using System.Linq;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The ActiveX controls of a slide, in its item list. A control keeps its
    /// place like a shape (its frame is a ShapeFrame of its stored values);
    /// its class id, name and binary are data: the stand-in never runs a
    /// control.
    /// </summary>
    public partial class ControlCollection
    {
        private IControl AddControl_000(ControlType controlType, float x, float y, float width, float height) =>
            Make.Add<Control>(this, ShapeCollection.Placed(x, y, width, height, ("ClassId", ClassIdOf(controlType))));

        private void Remove_000(IControl? item) => Items.Remove<Control>(item, nameof(item));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        /// <summary>The registered class id of the control kind (Windows Media Player's is the one kind).</summary>
        private static Guid ClassIdOf(ControlType controlType) => controlType switch
        {
            ControlType.WINDOWS_MEDIA_PLAYER => new Guid("6BF52A52-394A-11D3-B153-00C04F79FAA6"),
            _ => throw new ArgumentOutOfRangeException(nameof(controlType), controlType, "The control kind is unknown."),
        };
    }

    public partial class Control
    {
        private IShapeFrame Frame_Get() => ShapeFrames.Of(this);

        private void Frame_Set(IShapeFrame? value) => ShapeFrames.Apply(this, value);
    }

    /// <summary>
    /// The named properties of a control: named text values (NamedTexts).
    /// The item list holds the names in the order they were added (so
    /// iteration and the count see the names), the values are kept beside
    /// them; adding a name again replaces its value. A missing value is kept
    /// as the empty text.
    /// </summary>
    public partial class ControlPropertiesCollection : IDocumentState
    {
        private NamedTexts? _texts;

        private NamedTexts Texts => _texts ??= new NamedTexts(this, StringComparer.Ordinal, "properties");

        private void Add_000(string? name, string? value) => Texts.Set(name, value);

        private void Remove_000(string? name) => Texts.Remove(name);

        private void Clear_000() => Texts.Clear();

        /// <summary>A new list of the names, in order.</summary>
        private List<string> NamesOfProperties_Get() => Texts.Names.ToList();

        /// <summary>A copied collection (of a cloned slide or control) gets the values too.</summary>
        protected internal override void CopyStateTo(StandInObject copy) =>
            Texts.CopyTo(((ControlPropertiesCollection)copy).Texts);

        /// <summary>[[name, value], ...] in order.</summary>
        JsonNode? IDocumentState.SaveState(ObjectGraphWriter writer) => Texts.Save();

        void IDocumentState.LoadState(JsonNode? state, ObjectGraphReader reader, string path) => Texts.Load(state, reader, path);
    }
}
