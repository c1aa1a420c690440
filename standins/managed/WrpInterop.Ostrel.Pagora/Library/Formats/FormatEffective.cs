using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

// get_effective() of every format is its values resolved (EffectiveData);
// here are the formats whose effective data holds more than their store.

namespace Ostrel.Pagora
{
    public partial class ParagraphFormat : IEffectiveSource
    {
        /// <summary>The effective tab stops are an array of effective tabs, in the tab list's order.</summary>
        void IEffectiveSource.CompleteEffective(StandInObject effective)
        {
            if (PropertyStore.GetValueOrDefault("Tabs") is StandInObject tabs)
                effective.PropertyStore["Tabs"] = tabs.ItemList.OfType<StandInObject>()
                    .Select(tab => (ITabEffectiveData)EffectiveData.As(tab, typeof(ITabEffectiveData))).ToArray();
        }
    }

    public partial class FillFormat : IEffectiveSource
    {
        /// <summary>The effective fill names the scheme colour its solid colour came from (none for a solid colour not read yet, as a new one names none).</summary>
        void IEffectiveSource.CompleteEffective(StandInObject effective) =>
            effective.PropertyStore["SolidFillSchemeColor"] =
                (PropertyStore.GetValueOrDefault("SolidFillColor") as ColorFormat)?.GetProperty<SchemeColor?>("SchemeColor") ??
                SchemeColor.NOT_DEFINED;
    }
}

namespace Ostrel.Pagora
{
    /// <summary>A picture's effective data is IPictureEffectiveData, not named after IPagoraPicture.</summary>
    [EffectiveData(typeof(IPictureEffectiveData))]
    public partial class Picture
    {
    }
}
