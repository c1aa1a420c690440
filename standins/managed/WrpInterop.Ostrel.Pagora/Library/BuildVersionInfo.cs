using System;

namespace Ostrel.Pagora
{
    /// <summary>The build of the library the stand-in stands for: version 26.7, released on 1 July 2026.</summary>
    public static partial class BuildVersionInfo
    {
        private const int Major = 26;
        private const int Minor = 7;

        /// <summary>The library's name, which its documents give as the application that made them.</summary>
        internal const string ProductName = "Ostrel.Pagora (stand-in library)";

        private static string AssemblyVersion_Get() => $"{Major}.{Minor}.0.0";

        private static string FileVersion_Get() => $"{Major}.{Minor}.0.0";

        private static string Product_Get() => ProductName;

        private static int ProductMajor_Get() => Major;

        private static int ProductMinor_Get() => Minor;

        private static DateTime ReleaseDate_Get() => new(2026, 7, 1, 0, 0, 0, DateTimeKind.Unspecified);
    }
}
