using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Test switch: OSTREL_TEST_STANDIN_THROW lists, separated by commas, the
    /// entry points that throw instead of doing their work, each as
    /// "&lt;wrapper class or type name&gt;.&lt;entry&gt;" (for example
    /// "Hyperlink.get_TargetFrame" or "WrpCs_Hyperlin_3C15586B.ctor_000_Hyperlink").
    /// The variable is read once, when the first generated entry point runs.
    /// </summary>
    internal static class StandInThrowSwitch
    {
        private static readonly HashSet<string> s_entries = Read();

        public static bool IsOn(string wrapperClass, string typeName, string entry) =>
            s_entries.Count != 0 &&
            (s_entries.Contains(wrapperClass + "." + entry) || s_entries.Contains(typeName + "." + entry));

        private static HashSet<string> Read()
        {
            var entries = new HashSet<string>(StringComparer.Ordinal);
            string? list = Environment.GetEnvironmentVariable("OSTREL_TEST_STANDIN_THROW");
            if (string.IsNullOrEmpty(list))
                return entries;
            foreach (string item in list.Split(',', StringSplitOptions.RemoveEmptyEntries | StringSplitOptions.TrimEntries))
                entries.Add(item);
            return entries;
        }
    }

    /// <summary>The failure an entry point named by OSTREL_TEST_STANDIN_THROW raises.</summary>
    public sealed class StandInTestException : Exception
    {
        public StandInTestException(string typeName, string entry)
            : base($"{typeName}.{entry} failed as the test asked")
        {
        }
    }
}
