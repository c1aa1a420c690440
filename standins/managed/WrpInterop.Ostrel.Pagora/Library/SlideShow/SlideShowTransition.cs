using System;
using System.Collections.Generic;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.SlideShow
{
    /// <summary>
    /// The transition of a slide: its type, and a value of the class that the
    /// type calls for (a wheel a WheelTransition with its spokes, a push a
    /// SideDirectionTransition, NONE no value). Setting a type of another
    /// value class gives the transition a new value of that class; a type of
    /// the same class keeps the value and its settings.
    /// </summary>
    [OptionalObject("Value")]
    public partial class SlideShowTransition
    {
        private void Type_Set(TransitionType value)
        {
            SetProperty("Type", value);
            Type? valueClass = TransitionValues.ClassOf(value);
            object? previous = GetProperty<object>("Value");
            if (previous?.GetType() == valueClass)
                return;
            Owners.Release(this, previous);
            SetProperty("Value", valueClass == null ? null : StandInFactory.Create(valueClass));
        }
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.SlideShow;

    /// <summary>Which value class each transition type carries.</summary>
    internal static class TransitionValues
    {
        private static readonly Dictionary<TransitionType, Type> s_classes = Build();

        public static Type? ClassOf(TransitionType type) => s_classes.GetValueOrDefault(type);

        private static Dictionary<TransitionType, Type> Build()
        {
            var classes = new Dictionary<TransitionType, Type>();
            void Use(Type valueClass, params TransitionType[] types)
            {
                foreach (TransitionType type in types)
                    classes.Add(type, valueClass);
            }

            Use(typeof(EmptyTransition), TransitionType.CIRCLE, TransitionType.DIAMOND, TransitionType.DISSOLVE,
                TransitionType.NEWSFLASH, TransitionType.PLUS, TransitionType.RANDOM, TransitionType.WEDGE,
                TransitionType.HONEYCOMB, TransitionType.FLASH, TransitionType.CURTAINS, TransitionType.PRESTIGE,
                TransitionType.FRACTURE, TransitionType.CRUSH);
            Use(typeof(OrientationTransition), TransitionType.BLINDS, TransitionType.CHECKER, TransitionType.COMB,
                TransitionType.RANDOM_BAR, TransitionType.DOORS, TransitionType.WINDOW);
            Use(typeof(EightDirectionTransition), TransitionType.COVER, TransitionType.PULL);
            Use(typeof(OptionalBlackTransition), TransitionType.CUT, TransitionType.FADE);
            Use(typeof(SideDirectionTransition), TransitionType.PUSH, TransitionType.WIPE, TransitionType.VORTEX,
                TransitionType.CUBE, TransitionType.BOX, TransitionType.ROTATE, TransitionType.ORBIT, TransitionType.PAN);
            Use(typeof(SplitTransition), TransitionType.SPLIT);
            Use(typeof(CornerDirectionTransition), TransitionType.STRIPS);
            Use(typeof(WheelTransition), TransitionType.WHEEL, TransitionType.WHEEL_REVERSE);
            Use(typeof(InOutTransition), TransitionType.ZOOM, TransitionType.WARP);
            Use(typeof(LeftRightDirectionTransition), TransitionType.SWITCH, TransitionType.FLIP, TransitionType.FERRIS,
                TransitionType.GALLERY, TransitionType.CONVEYOR, TransitionType.FALL_OVER, TransitionType.DRAPE,
                TransitionType.WIND, TransitionType.PEEL_OFF, TransitionType.PAGE_CURL_DOUBLE,
                TransitionType.PAGE_CURL_SINGLE, TransitionType.AIRPLANE, TransitionType.ORIGAMI);
            Use(typeof(RippleTransition), TransitionType.RIPPLE);
            Use(typeof(GlitterTransition), TransitionType.GLITTER);
            Use(typeof(FlyThroughTransition), TransitionType.FLYTHROUGH);
            Use(typeof(ShredTransition), TransitionType.SHRED);
            Use(typeof(RevealTransition), TransitionType.REVEAL);
            Use(typeof(MorphTransition), TransitionType.MORPH);
            return classes;
        }
    }
}
