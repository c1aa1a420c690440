using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The backdrop plane of a 3-D scene: three float vectors, each kept as a copy of the array assigned (FloatVectors).</summary>
    public partial class Backdrop3DScene
    {
        private float[]? NormalVector_Get() => FloatVectors.Copy(GetProperty<float[]>("NormalVector"));

        private void NormalVector_Set(float[]? value) => SetProperty("NormalVector", FloatVectors.Copy(value));

        private float[]? AnchorPoint_Get() => FloatVectors.Copy(GetProperty<float[]>("AnchorPoint"));

        private void AnchorPoint_Set(float[]? value) => SetProperty("AnchorPoint", FloatVectors.Copy(value));

        private float[]? UpVector_Get() => FloatVectors.Copy(GetProperty<float[]>("UpVector"));

        private void UpVector_Set(float[]? value) => SetProperty("UpVector", FloatVectors.Copy(value));
    }
}
