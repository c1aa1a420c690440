using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;
using System.Collections.Generic;

// get_effective() of the formats: the format's values resolved (EffectiveData).

namespace Ostrel.Pagora
{
    public partial class TextFrameFormat
    {
        private ITextFrameFormatEffectiveData GetEffective_000() => (ITextFrameFormatEffectiveData)EffectiveData.Of(this);
    }

    public partial class ParagraphFormat : IEffectiveSource
    {
        private IParagraphFormatEffectiveData GetEffective_000() => (IParagraphFormatEffectiveData)EffectiveData.Of(this);

        /// <summary>The effective tab stops are an array of effective tabs, in the tab list's order.</summary>
        void IEffectiveSource.CompleteEffective(StandInObject effective)
        {
            if (PropertyStore.GetValueOrDefault("Tabs") is StandInObject tabs)
                effective.PropertyStore["Tabs"] = tabs.ItemList.OfType<StandInObject>()
                    .Select(tab => (ITabEffectiveData)EffectiveData.As(tab, typeof(ITabEffectiveData))).ToArray();
        }
    }

    public partial class PortionFormat
    {
        private IPortionFormatEffectiveData GetEffective_000() => (IPortionFormatEffectiveData)EffectiveData.Of(this);
    }

    public partial class BulletFormat
    {
        private IBulletFormatEffectiveData GetEffective_000() => (IBulletFormatEffectiveData)EffectiveData.Of(this);
    }

    public partial class TextStyle
    {
        private ITextStyleEffectiveData GetEffective_000() => (ITextStyleEffectiveData)EffectiveData.Of(this);
    }

    public partial class FillFormat : IEffectiveSource
    {
        private IFillFormatEffectiveData GetEffective_000() => (IFillFormatEffectiveData)EffectiveData.Of(this);

        /// <summary>The effective fill names the scheme colour its solid colour came from.</summary>
        void IEffectiveSource.CompleteEffective(StandInObject effective)
        {
            if (PropertyStore.GetValueOrDefault("SolidFillColor") is ColorFormat color)
                effective.PropertyStore["SolidFillSchemeColor"] = color.GetProperty<SchemeColor?>("SchemeColor") ?? SchemeColor.NOT_DEFINED;
        }
    }

    public partial class LineFormat
    {
        private ILineFormatEffectiveData GetEffective_000() => (ILineFormatEffectiveData)EffectiveData.Of(this);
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
