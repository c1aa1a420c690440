using System;
using System.Linq;
using Ostrel.Pagora.Charts;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Animation
{
    /// <summary>
    /// An animation sequence: its effects are its items, in playing order.
    /// add_effect makes an effect of the given type and subtype on its target
    /// (a shape; a paragraph's shape, the paragraph kept for the look-up by
    /// paragraph; a chart), whose timing starts with the trigger, appends it
    /// and returns it. The look-ups and removals by shape compare the target.
    /// </summary>
    public partial class Sequence
    {
        private const string Target = "TargetShape";
        private const string Paragraph = "Paragraph";
        private const string Trigger = "TriggerShape";

        private IEffect AddEffect_000(IShape? shape, EffectType effectType, EffectSubtype subtype,
                                      EffectTriggerType triggerType) =>
            NewEffect(ShapeAnimations.OnSlideOf(this, shape, nameof(shape)), effectType, subtype, triggerType);

        private IEffect AddEffect_001(IParagraph? paragraph, EffectType effectType, EffectSubtype subtype,
                                      EffectTriggerType triggerType)
        {
            var text = (StandInObject)Required(paragraph, nameof(paragraph));
            var shape = Owners.FirstOf(text, typeof(IShape), includeStart: false) as IShape
                        ?? throw new ArgumentException("The paragraph belongs to no shape.", nameof(paragraph));
            return NewEffect(ShapeAnimations.OnSlideOf(this, shape, nameof(paragraph)), effectType, subtype, triggerType,
                             (Paragraph, paragraph));
        }

        private IEffect AddEffect_002(IChart? chart, EffectChartMajorGroupingType type, int index, EffectType effectType,
                                      EffectSubtype subtype, EffectTriggerType triggerType) =>
            NewEffect(ShapeAnimations.OnSlideOf(this, chart, nameof(chart)), effectType, subtype, triggerType);

        private IEffect AddEffect_003(IChart? chart, EffectChartMinorGroupingType type, int seriesIndex, int categoriesIndex,
                                      EffectType effectType, EffectSubtype subtype, EffectTriggerType triggerType) =>
            NewEffect(ShapeAnimations.OnSlideOf(this, chart, nameof(chart)), effectType, subtype, triggerType);

        private void Remove_000(IEffect? item) => Items.Remove<Effect>(item, nameof(item));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        /// <summary>The shape that starts an interactive sequence: a shape of its slide.</summary>
        private void TriggerShape_Set(IShape? value) =>
            SetProperty(Trigger, value == null ? null : ShapeAnimations.OnSlideOf(this, value, nameof(value)));

        private void RemoveByShape_000(IShape? shape)
        {
            foreach (Effect effect in EffectsOn(shape))
                Items.TryRemove(effect);
        }

        private IEffect[] GetEffectsByShape_000(IShape? shape) => EffectsOn(shape).ToArray<IEffect>();

        private IEffect[] GetEffectsByParagraph_000(IParagraph? paragraph) =>
            Items.OfType<Effect>().Where(effect => ReferenceEquals(effect.GetProperty<IParagraph>(Paragraph), paragraph))
                .ToArray<IEffect>();

        private int GetCount_000(IShape? shape) => EffectsOn(shape).Length;

        private Effect[] EffectsOn(IShape? shape) =>
            Items.OfType<Effect>().Where(effect => ReferenceEquals(effect.GetProperty<IShape>(Target), shape)).ToArray();

        private Effect NewEffect(IShape shape, EffectType effectType, EffectSubtype subtype, EffectTriggerType triggerType,
                                 params (string, object?)[] more) =>
            Make.Add<Effect>(this, Effect.Values(shape, effectType, subtype, triggerType).Concat(more).ToArray());

        private static T Required<T>(T? argument, string name) where T : class =>
            argument ?? throw new ArgumentNullException(name);
    }

    /// <summary>An interactive sequence goes with the shape that triggers it.</summary>
    [RemovedWithTarget("TriggerShape")]
    public partial interface ISequence
    {
    }

    /// <summary>The interactive sequences of a slide, each started by its trigger shape.</summary>
    public partial class SequenceCollection
    {
        private ISequence Add_000(IShape? shapeTrigger) =>
            Make.Add<Sequence>(this, ("TriggerShape", ShapeAnimations.OnSlideOf(this, shapeTrigger, nameof(shapeTrigger))));

        private void Remove_000(ISequence? item) => Items.Remove<Sequence>(item, nameof(item));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();
    }
}
