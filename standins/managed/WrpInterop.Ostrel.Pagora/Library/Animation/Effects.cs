using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Animation
{
    /// <summary>
    /// An effect answers the sequence and the text animation that hold it
    /// (None for an effect a text animation made, or one in a sequence).
    /// </summary>
    [BackReference("Sequence", typeof(ISequence))]
    [BackReference("TextAnimation", typeof(ITextAnimation))]
    public partial interface IEffect
    {
    }

    /// <summary>An animation effect: what a new one holds.</summary>
    public partial class Effect
    {
        /// <summary>
        /// The values of a new effect: its target, type and subtype, a new
        /// behaviour collection and a new timing started by the trigger.
        /// </summary>
        internal static (string, object?)[] Values(IShape? shape, EffectType type, EffectSubtype subtype,
                                                  EffectTriggerType trigger) =>
            new (string, object?)[]
            {
                ("TargetShape", shape), ("Type", type), ("Subtype", subtype),
                ("Behaviors", Make.New<BehaviorCollection>(null)),
                ("Timing", Make.New<Timing>(null, ("TriggerType", trigger))),
            };
    }

    /// <summary>
    /// A text animation: the effects it adds are its own (it has no target
    /// shape to give them).
    /// </summary>
    public partial class TextAnimation
    {
        private IEffect AddEffect_000(EffectType effectType, EffectSubtype subtype, EffectTriggerType triggerType) =>
            Make.Add<Effect>(this, Effect.Values(null, effectType, subtype, triggerType));
    }

    /// <summary>The text animations of a slide's timeline; add makes a new one.</summary>
    public partial class TextAnimationCollection
    {
        private TextAnimation Add_000() => Make.Add<TextAnimation>(this);
    }
}
