using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Animation
{
    /// <summary>
    /// An effect answers the sequence and the text animation that hold it
    /// (None for an effect a text animation made, or one in a sequence).
    /// </summary>
    [BackReference("Sequence", typeof(ISequence))]
    [BackReference("TextAnimation", typeof(ITextAnimation))]
    [RemovedWithTarget("TargetShape")]
    public partial interface IEffect
    {
    }

    /// <summary>
    /// An animation effect: what a new one holds. Its preset class follows
    /// its type (EffectPresets) until one is set, and a new type drops the
    /// class set for the old one; an effect of a motion-path type has a
    /// motion behaviour.
    /// </summary>
    public partial class Effect
    {
        private const string ClassProperty = "PresetClassType";

        /// <summary>
        /// The values of a new effect: its target, type and subtype, a new
        /// behaviour collection (with the motion of a path type) and a new
        /// timing started by the trigger.
        /// </summary>
        internal static (string, object?)[] Values(IShape? shape, EffectType type, EffectSubtype subtype,
                                                  EffectTriggerType trigger) =>
            new (string, object?)[]
            {
                ("TargetShape", shape), ("Type", type), ("Subtype", subtype),
                ("Behaviors", EffectPresets.BehaviorsOf(type, Make.New<BehaviorCollection>(null))),
                ("Timing", Make.New<Timing>(null, ("TriggerType", trigger))),
            };

        private EffectPresetClassType PresetClassType_Get() =>
            PropertyStore.TryGetValue(ClassProperty, out object? set) && set is EffectPresetClassType chosen
                ? chosen
                : EffectPresets.ClassOf(GetProperty<EffectType>("Type"));

        private void Type_Set(EffectType value)
        {
            SetProperty("Type", value);
            PropertyStore.Remove(ClassProperty);
            EffectPresets.BehaviorsOf(value, LibraryCalls.Child<BehaviorCollection>(this, "Behaviors"));
        }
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

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora.Animation;

    /// <summary>
    /// What an effect type is, as its name says: a PATH_ type moves along a
    /// motion path, a MEDIA_ type calls its media, an OLE_OBJECT_ type runs an
    /// OLE verb (never run here), the emphasis types act on a shape in place,
    /// and every other type brings its shape in.
    /// </summary>
    internal static class EffectPresets
    {
        private static readonly (string Prefix, EffectPresetClassType Class)[] s_prefixes =
        {
            ("PATH_", EffectPresetClassType.PATH), ("MEDIA_", EffectPresetClassType.MEDIA_CALL),
            ("OLE_OBJECT_", EffectPresetClassType.OLE_ACTION_VERBS),
        };

        private static readonly HashSet<EffectType> s_emphasis = new()
        {
            EffectType.BLINK, EffectType.BOLD_FLASH, EffectType.BOLD_REVEAL, EffectType.BRUSH_ON_COLOR,
            EffectType.BRUSH_ON_UNDERLINE, EffectType.CHANGE_FILL_COLOR, EffectType.CHANGE_FONT, EffectType.CHANGE_FONT_COLOR,
            EffectType.CHANGE_FONT_SIZE, EffectType.CHANGE_FONT_STYLE, EffectType.CHANGE_LINE_COLOR, EffectType.COLOR_BLEND,
            EffectType.COLOR_WAVE, EffectType.COMPLEMENTARY_COLOR, EffectType.COMPLEMENTARY_COLOR2,
            EffectType.CONTRASTING_COLOR, EffectType.DARKEN, EffectType.DESATURATE, EffectType.FLASH_BULB,
            EffectType.FLICKER, EffectType.GROW_SHRINK, EffectType.GROW_WITH_COLOR, EffectType.LIGHTEN, EffectType.SHIMMER,
            EffectType.SPIN, EffectType.STYLE_EMPHASIS, EffectType.TEETER, EffectType.TRANSPARENCY, EffectType.VERTICAL_GROW,
            EffectType.WAVE,
        };

        /// <summary>The preset class of an effect of `type`.</summary>
        public static EffectPresetClassType ClassOf(EffectType type)
        {
            string name = type.ToString();
            foreach ((string prefix, EffectPresetClassType presetClass) in s_prefixes)
            {
                if (name.StartsWith(prefix, StringComparison.Ordinal))
                    return presetClass;
            }
            return s_emphasis.Contains(type) ? EffectPresetClassType.EMPHASIS : EffectPresetClassType.ENTRANCE;
        }

        /// <summary>
        /// `behaviors`, given the motion an effect of `type` moves by when it
        /// is a motion path and has none yet: a motion behaviour with a path
        /// that starts where the shape stands.
        /// </summary>
        public static BehaviorCollection BehaviorsOf(EffectType type, BehaviorCollection behaviors)
        {
            if (ClassOf(type) == EffectPresetClassType.PATH && !behaviors.Items.OfType<MotionEffect>().Any())
            {
                var path = Make.New<MotionPath>(null);
                Make.Add<MotionCmdPath>(path, MotionCmdPath.Values(MotionCommandPathType.MOVE_TO, MotionPathPointsType.AUTO, true))
                    .WithPoints(new[] { new System.Drawing.PointF(0, 0) });
                Make.Add<MotionCmdPath>(path, MotionCmdPath.Values(MotionCommandPathType.END, MotionPathPointsType.AUTO, true));
                behaviors.Items.Add(Make.New<MotionEffect>(null, ("Path", path)));
            }
            return behaviors;
        }
    }
}
