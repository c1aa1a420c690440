using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    // The drawing value records of py_modules/siblings/shl_value_records.h,
    // moved between entry points and the converters of ostrel.solenx.

    /// <summary>A colour: alpha in the top byte, then red, green, blue.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct ShlColorObject
    {
        public uint Argb;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct ShlPointFObject
    {
        public float X;
        public float Y;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct ShlSizeObject
    {
        public int Width;
        public int Height;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct ShlSizeFObject
    {
        public float Width;
        public float Height;
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct ShlRectangleFObject
    {
        public float X;
        public float Y;
        public float Width;
        public float Height;
    }
}
