using System;

namespace Ostrel.Pagora
{
    /// <summary>The build of the library the stand-in stands for: version 26.7, released on 1 July 2026.</summary>
    public static partial class BuildVersionInfo
    {
        private const int Major = 26;
        private const int Minor = 7;

        private static string AssemblyVersion_Get() => $"{Major}.{Minor}.0.0";

        private static string FileVersion_Get() => $"{Major}.{Minor}.0.0";

        private static string Product_Get() => "Ostrel.Pagora (stand-in library)";

        private static int ProductMajor_Get() => Major;

        private static int ProductMinor_Get() => Minor;

        private static DateTime ReleaseDate_Get() => new(2026, 7, 1, 0, 0, 0, DateTimeKind.Unspecified);
    }
}
