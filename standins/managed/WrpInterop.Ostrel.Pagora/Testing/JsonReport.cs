using System;
using System.Text.Json;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>What the fixtures' report entry points hand back: a value as a JSON text.</summary>
    internal static class JsonReport
    {
        /// <summary>The value `make` gives, as a JSON text for Python; a failure reported as the Python exception.</summary>
        public static IntPtr Of(Func<object> make)
        {
            try
            {
                return PyValues.WriteValue(JsonSerializer.Serialize(make()));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }
}
