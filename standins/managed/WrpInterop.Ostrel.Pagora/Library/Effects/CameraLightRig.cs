namespace Ostrel.Pagora
{
    // The rotation of a camera or a light rig: set_rotation keeps the three
    // values as one vector (latitude, longitude, revolution), get_rotation
    // hands it out (as a copy, like every float array the store keeps), or
    // null before the first set_rotation.

    public partial class Camera
    {
        private void SetRotation_000(float latitude, float longitude, float revolution) =>
            SetProperty("Rotation", new[] { latitude, longitude, revolution });

        private float[]? GetRotation_000() => GetProperty<float[]>("Rotation");
    }

    public partial class LightRig
    {
        private void SetRotation_000(float latitude, float longitude, float revolution) =>
            SetProperty("Rotation", new[] { latitude, longitude, revolution });

        private float[]? GetRotation_000() => GetProperty<float[]>("Rotation");
    }
}

namespace Ostrel.StandIn.Unregistered
{
    // The effective view of a camera or a light rig holds the rotation as it
    // was when the view was taken (null when none was set).

    internal sealed partial class ICameraEffectiveDataImpl
    {
        private float[]? GetRotation_000() => GetProperty<float[]>("Rotation");
    }

    internal sealed partial class ILightRigEffectiveDataImpl
    {
        private float[]? GetRotation_000() => GetProperty<float[]>("Rotation");
    }
}
