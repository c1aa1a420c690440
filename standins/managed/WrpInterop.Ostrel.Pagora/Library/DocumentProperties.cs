using System;
using System.Collections.Generic;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The document properties of a presentation. The built-in properties
    /// live in the property store like any stand-in property; the custom
    /// properties are kept here, in the order they were first set, each with
    /// the type it was set with: a boolean, a 32-bit integer, a date-time, a
    /// string (possibly null), or a single- or double-precision number.
    ///
    /// Reading a custom property takes the overload of the type the caller
    /// expects; a property of another type is refused, except that the two
    /// floating-point types read each other. Names are compared ordinally and
    /// cannot be null; a new property needs a non-empty name. Each write of
    /// them notes how to undo it (NoteUndo, NoteUndoAll), so that a failed
    /// call leaves them as they were.
    /// </summary>
    public partial class DocumentProperties
    {
        private OrderedDictionary<string, CustomValue>? _customProperties;

        /// <summary>A custom property's value and the type it was set with.</summary>
        internal readonly record struct CustomValue(CustomKind Kind, object? Value);

        /// <summary>The types a custom property can hold, in the order of the accessors' overloads.</summary>
        internal enum CustomKind
        {
            Boolean,
            Int32,
            DateTime,
            String,
            Single,
            Double,
        }

        /// <summary>The custom properties by name, in the order they were first set.</summary>
        internal OrderedDictionary<string, CustomValue> CustomProperties =>
            _customProperties ??= new OrderedDictionary<string, CustomValue>(StringComparer.Ordinal);

        // ----- GetCustomPropertyValue(name, ref value) -----------------------------

        private void GetCustomPropertyValue_000(string? name, ref bool value) =>
            value = (bool)Read(name, CustomKind.Boolean)!;

        private void GetCustomPropertyValue_001(string? name, ref int value) =>
            value = (int)Read(name, CustomKind.Int32)!;

        private void GetCustomPropertyValue_002(string? name, ref DateTime value) =>
            value = (DateTime)Read(name, CustomKind.DateTime)!;

        private void GetCustomPropertyValue_003(string? name, ref string? value) =>
            value = (string?)Read(name, CustomKind.String);

        private void GetCustomPropertyValue_004(string? name, ref float value) =>
            value = (float)Read(name, CustomKind.Single)!;

        private void GetCustomPropertyValue_005(string? name, ref double value) =>
            value = (double)Read(name, CustomKind.Double)!;

        // ----- SetCustomPropertyValue(name, value) ---------------------------------

        private void SetCustomPropertyValue_000(string? name, bool value) => Write(name, CustomKind.Boolean, value);

        private void SetCustomPropertyValue_001(string? name, int value) => Write(name, CustomKind.Int32, value);

        private void SetCustomPropertyValue_002(string? name, DateTime value) => Write(name, CustomKind.DateTime, value);

        private void SetCustomPropertyValue_003(string? name, string? value) => Write(name, CustomKind.String, value);

        private void SetCustomPropertyValue_004(string? name, float value) => Write(name, CustomKind.Single, value);

        private void SetCustomPropertyValue_005(string? name, double value) => Write(name, CustomKind.Double, value);

        // ----- the other custom-property members -----------------------------------

        private string GetCustomPropertyName_000(int index)
        {
            if (index < 0 || index >= CustomProperties.Count)
                throw new ArgumentOutOfRangeException(nameof(index), index,
                    $"There are {CustomProperties.Count} custom properties.");
            return CustomProperties.GetAt(index).Key;
        }

        private bool RemoveCustomProperty_000(string? name)
        {
            NoteUndo(RequireName(name));
            return CustomProperties.Remove(name!);
        }

        private bool ContainsCustomProperty_000(string? name) => CustomProperties.ContainsKey(RequireName(name));

        private void ClearCustomProperties_000()
        {
            NoteUndoAll();
            CustomProperties.Clear();
        }

        private int CountOfCustomProperties_Get() => CustomProperties.Count;

        // ----- built-in properties, labels and copies ----------------------------

        /// <summary>What the properties of a new document hold: the time it was created and the application that made it.</summary>
        internal void Created()
        {
            DateTime now = DateTime.UtcNow;
            SetProperty("CreatedTime", new DateTime(now.Ticks - now.Ticks % TimeSpan.TicksPerSecond, DateTimeKind.Utc));
            SetProperty("NameOfApplication", BuildVersionInfo.ProductName);
        }

        /// <summary>Records what a save writes: the number of slides it writes (`chosen`, or the presentation's).</summary>
        internal void Saving(Presentation presentation, int? chosen) =>
            SetProperty("Slides", chosen ?? SlideCount(presentation));

        /// <summary>The number of slides: of the presentation the properties belong to, else as saved.</summary>
        private int Slides_Get() => Owner is Presentation presentation ? SlideCount(presentation) : GetProperty<int>("Slides");

        private static int SlideCount(Presentation presentation) =>
            LibraryCalls.Kept<SlideCollection>(presentation, "Slides")?.Items.Count ?? 0;

        /// <summary>Clears every built-in property; the custom properties stay.</summary>
        private void ClearBuiltInProperties_000() => PropertyStore.Clear();

        /// <summary>The stand-in keeps no sensitivity labels in the document properties.</summary>
        private ISensitivityLabel[] GetSensitivityLabels_000() => Array.Empty<ISensitivityLabel>();

        private object Clone_000() => Copy();

        private IDocumentProperties CloneT_000() => Copy();

        /// <summary>A new set of document properties with the same built-in and custom values.</summary>
        internal DocumentProperties Copy()
        {
            var copy = new DocumentProperties();
            copy.CopyFrom(this);
            return copy;
        }

        /// <summary>Replaces every value of this object with those of `source`.</summary>
        internal void CopyFrom(DocumentProperties source)
        {
            if (ReferenceEquals(source, this))
                return;
            PropertyStore.Clear();
            foreach (KeyValuePair<string, object?> entry in source.PropertyStore)
                PropertyStore[entry.Key] = entry.Value is Array array ? array.Clone() : entry.Value;
            NoteUndoAll();
            CustomProperties.Clear();
            foreach (KeyValuePair<string, CustomValue> entry in source.CustomProperties)
                CustomProperties.Add(entry.Key, entry.Value);
        }

        // ----- storage ---------------------------------------------------------------

        private object? Read(string? name, CustomKind expected)
        {
            if (!CustomProperties.TryGetValue(RequireName(name), out CustomValue stored))
                throw new KeyNotFoundException($"There is no custom property named '{name}'.");
            if (stored.Kind == expected)
                return stored.Value;
            return (stored.Kind, expected) switch
            {
                (CustomKind.Single, CustomKind.Double) => (double)(float)stored.Value!,
                (CustomKind.Double, CustomKind.Single) => (float)(double)stored.Value!,
                _ => throw new InvalidCastException(
                    $"The custom property '{name}' holds {Nouns.WithArticle(stored.Kind.ToString())} value, not {Nouns.WithArticle(expected.ToString())} value."),
            };
        }

        private void Write(string? name, CustomKind kind, object? value)
        {
            if (RequireName(name).Length == 0)
                throw new ArgumentException("A custom property needs a name.", nameof(name));
            NoteUndo(name!);
            CustomProperties[name!] = new CustomValue(kind, value);
        }

        /// <summary>Notes how to put the custom property `name` back as it is, in its place, or to take it out, should the call fail (UndoLog).</summary>
        private void NoteUndo(string name)
        {
            if (!UndoLog.NotesStateOf(this))
                return;
            int place = CustomProperties.IndexOf(name);
            CustomValue before = place >= 0 ? CustomProperties.GetAt(place).Value : default;
            UndoLog.Note(this, () =>
            {
                if (place < 0)
                    CustomProperties.Remove(name);
                else if (!CustomProperties.TryAdd(name, before))
                    CustomProperties[name] = before;
                else if (CustomProperties.IndexOf(name) != place)
                {
                    CustomProperties.RemoveAt(CustomProperties.Count - 1);
                    CustomProperties.Insert(place, name, before);
                }
            });
        }

        /// <summary>Notes how to put every custom property back as it is, should the call fail (UndoLog).</summary>
        private void NoteUndoAll()
        {
            if (!UndoLog.NotesStateOf(this) || CustomProperties.Count == 0)
                return;
            var kept = new List<KeyValuePair<string, CustomValue>>(CustomProperties);
            UndoLog.Note(this, () =>
            {
                CustomProperties.Clear();
                foreach (KeyValuePair<string, CustomValue> entry in kept)
                    CustomProperties.Add(entry.Key, entry.Value);
            });
        }

        private static string RequireName(string? name) =>
            name ?? throw new ArgumentNullException(nameof(name), "A custom property always has a name.");
    }
}
