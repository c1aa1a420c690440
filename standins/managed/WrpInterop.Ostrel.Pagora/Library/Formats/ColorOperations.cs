using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A colour transform operation: its kind and parameter (0 when none is given).</summary>
    public partial class ColorOperation
    {
        private void Ctor_000(ColorTransformOperation op) => Ctor_001(op, 0f);

        private void Ctor_001(ColorTransformOperation op, float parameter)
        {
            SetProperty("OperationType", op);
            SetProperty("Parameter", parameter);
        }
    }

    /// <summary>The transform operations of a colour, in its item list.</summary>
    public partial class ColorOperationCollection
    {
        private IColorOperation Add_000(ColorTransformOperation operation, float parameter) =>
            Make.Add<ColorOperation>(this, ("OperationType", operation), ("Parameter", parameter));

        private IColorOperation Add_001(ColorTransformOperation operation) => Add_000(operation, 0f);

        private IColorOperation Insert_000(int position, ColorTransformOperation operation, float parameter) =>
            Make.Insert<ColorOperation>(this, position, ("OperationType", operation), ("Parameter", parameter));

        private IColorOperation Insert_001(int position, ColorTransformOperation operation) => Insert_000(position, operation, 0f);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        /// <summary>A copy of the collection and its operations, belonging to no colour.</summary>
        private object Clone_000() => Make.Clone(this);

        private IColorOperationCollection CloneT_000() => Make.Clone(this);
    }
}
