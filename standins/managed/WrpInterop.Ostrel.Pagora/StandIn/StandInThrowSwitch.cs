using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Test switch: OSTREL_TEST_STANDIN_THROW lists, separated by commas, the
    /// entry points that throw instead of doing their work, each as
    /// "&lt;wrapper class or type name&gt;.&lt;entry&gt;" (for example
    /// "Hyperlink.get_TargetFrame" or "WrpCs_Hyperlin_3C15586B.ctor_000_Hyperlink").
    /// OSTREL_TEST_STANDIN_THROW_AFTER lists, the same way, the entry points
    /// that do their work and then throw, so that the call fails having
    /// written what it writes (and its undo runs). The variables are read
    /// once, when the first generated entry point runs.
    /// </summary>
    internal static class StandInThrowSwitch
    {
        private static readonly HashSet<string> s_before = Read("OSTREL_TEST_STANDIN_THROW");
        private static readonly HashSet<string> s_after = Read("OSTREL_TEST_STANDIN_THROW_AFTER");

        /// <summary>Whether the entry throws instead of doing its work.</summary>
        public static bool IsOn(string wrapperClass, string typeName, string entry) => Names(s_before, wrapperClass, typeName, entry);

        /// <summary>Whether the entry throws once it has done its work.</summary>
        public static bool IsOnAfter(string wrapperClass, string typeName, string entry) => Names(s_after, wrapperClass, typeName, entry);

        private static bool Names(HashSet<string> entries, string wrapperClass, string typeName, string entry) =>
            entries.Count != 0 &&
            (entries.Contains(wrapperClass + "." + entry) || entries.Contains(typeName + "." + entry));

        private static HashSet<string> Read(string variable)
        {
            var entries = new HashSet<string>(StringComparer.Ordinal);
            string? list = Environment.GetEnvironmentVariable(variable);
            if (string.IsNullOrEmpty(list))
                return entries;
            foreach (string item in list.Split(',', StringSplitOptions.RemoveEmptyEntries | StringSplitOptions.TrimEntries))
                entries.Add(item);
            return entries;
        }
    }

    /// <summary>The failure an entry point named by OSTREL_TEST_STANDIN_THROW or OSTREL_TEST_STANDIN_THROW_AFTER raises.</summary>
    public sealed class StandInTestException : Exception
    {
        public StandInTestException(string typeName, string entry)
            : base($"{typeName}.{entry} failed as the test asked")
        {
        }
    }
}
