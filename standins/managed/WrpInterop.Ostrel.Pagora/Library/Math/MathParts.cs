using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered.MathText;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.MathText
{
    /// <summary>
    /// The math model of the stand-in. An element holds its parts in its
    /// store under the managed names its getters read (a fraction its
    /// "Numerator" and "Denominator", a script element its "Base" and
    /// "Subscript"); blocks, paragraphs and the arguments of delimiters and
    /// arrays hold their elements as items, a matrix its cells row by row.
    /// A missing part (None) reads None and renders as nothing. Builders
    /// never change the elements they are given: they make new elements
    /// holding them.
    /// </summary>
    [OptionalObject("Base")]
    [OptionalObject("Subscript")]
    [OptionalObject("Superscript")]
    [OptionalObject("Degree")]
    [OptionalObject("Numerator")]
    [OptionalObject("Denominator")]
    [OptionalObject("Name")]
    [OptionalObject("Limit")]
    public partial interface IMathElement
    {
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.MathText;

    /// <summary>Making elements and reading their parts, for the hand-written members and the renderers.</summary>
    internal static class MathParts
    {
        /// <summary>A new element holding the named parts, belonging to nothing yet.</summary>
        public static T New<T>(params (string Property, object? Value)[] parts) where T : StandInObject => Make.New<T>(null, parts);

        /// <summary>The element a text argument stands for: a MathematicalText of it, or nothing for None.</summary>
        public static MathematicalText? Text(string? text) => text == null ? null : New<MathematicalText>(("Value", text));

        /// <summary>The stored value of `property`, or `fallback` when none is stored.</summary>
        public static T Stored<T>(StandInObject holder, string property, T fallback) =>
            holder.PropertyStore.TryGetValue(property, out object? value) && value is T kept ? kept : fallback;

        /// <summary>A stored element part, None when missing.</summary>
        public static object? Part(StandInObject holder, string property) =>
            holder.PropertyStore.GetValueOrDefault(property);

        /// <summary>The argument collection of a delimiter or an array, made on first use as its getter makes it.</summary>
        public static IMathElementCollectionImpl Arguments(StandInObject holder) =>
            LibraryCalls.Child<IMathElementCollectionImpl>(holder, "Arguments");

        /// <summary>
        /// The child elements of an element, in reading order, missing parts
        /// left out: the items of a block or of a delimiter's or array's
        /// arguments, a matrix's cells row by row, otherwise the parts.
        /// </summary>
        public static IMathElement[] Children(StandInObject element)
        {
            IEnumerable<object?> parts = element switch
            {
                MathBlock or MathMatrix => element.ItemList,
                MathDelimiter or MathArray => Arguments(element).ItemList,
                MathFraction => Named(element, "Numerator", "Denominator"),
                MathFunction => Named(element, "Name", "Base"),
                MathLimit => Named(element, "Base", "Limit"),
                MathRadical => Named(element, "Base", "Degree"),
                MathematicalText => Array.Empty<object?>(),
                _ => Named(element, "Base", "Subscript", "Superscript"),
            };
            return parts.OfType<IMathElement>().ToArray();
        }

        private static IEnumerable<object?> Named(StandInObject element, params string[] properties) =>
            properties.Select(property => Part(element, property));

        /// <summary>The name of a function of one argument as the library writes it: "sin", "sinh", "arcsin", "arsinh", "lg".</summary>
        public static string FunctionName(MathFunctionsOfOneArgument function)
        {
            string name = function.ToString().ToLowerInvariant();
            return name.StartsWith("hyperbolic_arc_", StringComparison.Ordinal) ? "ar" + name["hyperbolic_arc_".Length..] + "h"
                 : name.StartsWith("hyperbolic_", StringComparison.Ordinal) ? name["hyperbolic_".Length..] + "h"
                 : name.StartsWith("arc_", StringComparison.Ordinal) ? "arc" + name["arc_".Length..]
                 : name;
        }

        /// <summary>The operator character of an n-ary operator kind.</summary>
        public static char NarySymbol(MathNaryOperatorTypes type) => type switch
        {
            MathNaryOperatorTypes.SUMMATION => '\u2211',
            MathNaryOperatorTypes.PRODUCT => '\u220F',
            MathNaryOperatorTypes.CO_PRODUCT => '\u2210',
            MathNaryOperatorTypes.INTERSECTION => '\u22C2',
            MathNaryOperatorTypes.UNION => '\u22C3',
            MathNaryOperatorTypes.LOGICAL_AND => '\u22C0',
            MathNaryOperatorTypes.LOGICAL_OR => '\u22C1',
            _ => throw new ArgumentOutOfRangeException(nameof(type), type, "not an n-ary operator kind"),
        };

        /// <summary>The integral sign of an integral kind.</summary>
        public static char IntegralSymbol(MathIntegralTypes type) => type switch
        {
            MathIntegralTypes.SIMPLE => '\u222B',
            MathIntegralTypes.DOUBLE => '\u222C',
            MathIntegralTypes.TRIPLE => '\u222D',
            MathIntegralTypes.CONTOUR => '\u222E',
            MathIntegralTypes.SURFACE => '\u222F',
            MathIntegralTypes.VOLUME => '\u2230',
            _ => throw new ArgumentOutOfRangeException(nameof(type), type, "not an integral kind"),
        };
    }
}
