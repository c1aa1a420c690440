using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An adjustment value: its raw value, of which the angle is the reading
    /// in degrees (60000 raw units to the degree), so that setting either
    /// changes both.
    /// </summary>
    public partial class AdjustValue
    {
        private const double RawPerDegree = 60000;

        private float AngleValue_Get() => (float)(GetProperty<long>("RawValue") / RawPerDegree);

        private void AngleValue_Set(float value) => SetProperty("RawValue", (long)Math.Round(value * RawPerDegree));
    }

    /// <summary>
    /// The adjustment values of a preset shape: a new collection holds the two
    /// values of a rounded corner and an angle; the API cannot add or remove
    /// any. A collection read back from a document or copied holds the values
    /// it had, since only a new one is seeded.
    /// </summary>
    public partial class AdjustValueCollection
    {
        private static readonly (string Name, ShapeAdjustmentType Type, long Raw)[] Preset =
        {
            ("adj1", ShapeAdjustmentType.CORNER_SIZE, 16667),
            ("adj2", ShapeAdjustmentType.ANGLE, 5400000),
        };

        protected internal override void OnMade() =>
            Make.Seed<AdjustValue>(this, Preset.Length, (value, k) =>
            {
                value.SetProperty("Name", Preset[k].Name);
                value.SetProperty("Type", Preset[k].Type);
                value.SetProperty("RawValue", Preset[k].Raw);
            });
    }
}
