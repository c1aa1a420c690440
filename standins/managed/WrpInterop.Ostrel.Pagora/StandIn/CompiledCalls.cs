using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Reflection.Emit;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// A hand-written method called with the arguments of an entry point,
    /// which travel as one value tuple (ValueTuple, ValueTuple&lt;T1&gt;,
    /// (T1, T2), ...) in the order of the parameters. A by-reference
    /// parameter gets its tuple element by reference, so the element holds
    /// the out-value when the call returns. Gives the method's result boxed,
    /// null for void; `target` is the receiver (null for static methods).
    /// </summary>
    internal delegate object? HandWrittenCall<TArgs>(object? target, ref TArgs arguments) where TArgs : struct;

    /// <summary>
    /// Compiles the calls of hand-written methods, once per method and tuple
    /// type, so that an entry point calls its method as directly as C# would.
    /// An argument reaches its parameter as MethodInfo.Invoke would hand it
    /// over: as it is when the parameter's type takes it, null as the
    /// default of a value type, and otherwise through Invoke's own
    /// conversions and failures (widening numbers, enumerations and their
    /// integers; ArgumentException for the rest). Exceptions of the method
    /// come through unwrapped.
    /// </summary>
    internal static class CompiledCalls
    {
        private static readonly ConcurrentDictionary<(MethodInfo, Type), Delegate> s_calls = new();

        private static readonly MethodInfo s_coerce = typeof(CompiledCalls).GetMethod(nameof(Coerce), BindingFlags.NonPublic | BindingFlags.Static)!;
        private static readonly MethodInfo s_returned = typeof(CompiledCalls).GetMethod(nameof(Returned), BindingFlags.NonPublic | BindingFlags.Static)!;
        private static readonly MethodInfo s_identity = typeof(CompiledCalls).GetMethod(nameof(Identity), BindingFlags.NonPublic | BindingFlags.Static)!;

        /// <summary>The call of `method` with the elements of a TArgs tuple.</summary>
        public static HandWrittenCall<TArgs> Of<TArgs>(MethodInfo method) where TArgs : struct =>
            (HandWrittenCall<TArgs>)s_calls.GetOrAdd((method, typeof(TArgs)), static key => Compile<TArgs>(key.Item1));

        private static HandWrittenCall<TArgs> Compile<TArgs>(MethodInfo method) where TArgs : struct
        {
            ParameterInfo[] parameters = method.GetParameters();
            List<FieldInfo[]> elements = Elements(typeof(TArgs));
            if (elements.Count != parameters.Length)
                throw new TargetParameterCountException("Parameter count mismatch.");
            if (method.ReturnType.IsByRef || method.ContainsGenericParameters)
                throw new NotSupportedException($"{method.DeclaringType?.FullName}.{method.Name} cannot be called by the stand-in");

            var compiled = new DynamicMethod($"HandWritten_{method.Name}", typeof(object),
                new[] { typeof(object), typeof(TArgs).MakeByRefType() }, typeof(CompiledCalls).Module, skipVisibility: true);
            ILGenerator il = compiled.GetILGenerator();
            var copies = new List<(FieldInfo[] Element, LocalBuilder Local)>();
            if (!method.IsStatic)
            {
                il.Emit(OpCodes.Ldarg_0);
                il.Emit(OpCodes.Castclass, method.DeclaringType!);
            }
            for (int k = 0; k < parameters.Length; k++)
            {
                Type parameter = parameters[k].ParameterType;
                FieldInfo[] element = elements[k];
                Type given = element[^1].FieldType;
                if (!parameter.IsByRef)
                {
                    LoadElement(il, element, address: false);
                    Convert(il, given, parameter);
                    continue;
                }
                Type held = parameter.GetElementType()!;
                if (held == given)
                {
                    LoadElement(il, element, address: true);
                    continue;
                }
                // The parameter holds another type than the element: a local of
                // its type goes in, and its value is written back afterwards.
                LocalBuilder local = il.DeclareLocal(held);
                LoadElement(il, element, address: false);
                Convert(il, given, held);
                il.Emit(OpCodes.Stloc, local);
                il.Emit(OpCodes.Ldloca, local);
                copies.Add((element, local));
            }
            il.Emit(method.IsStatic || method.DeclaringType!.IsValueType ? OpCodes.Call : OpCodes.Callvirt, method);
            if (method.ReturnType == typeof(void))
                il.Emit(OpCodes.Ldnull);
            else if (method.ReturnType.IsValueType)
                il.Emit(OpCodes.Box, method.ReturnType);
            if (copies.Count > 0)
            {
                LocalBuilder result = il.DeclareLocal(typeof(object));
                il.Emit(OpCodes.Stloc, result);
                foreach ((FieldInfo[] element, LocalBuilder local) in copies)
                {
                    LoadElement(il, element[..^1], address: true);
                    il.Emit(OpCodes.Ldloc, local);
                    if (local.LocalType.IsValueType)
                        il.Emit(OpCodes.Box, local.LocalType);
                    il.Emit(OpCodes.Call, s_returned.MakeGenericMethod(element[^1].FieldType));
                    il.Emit(OpCodes.Stfld, element[^1]);
                }
                il.Emit(OpCodes.Ldloc, result);
            }
            il.Emit(OpCodes.Ret);
            return compiled.CreateDelegate<HandWrittenCall<TArgs>>();
        }

        /// <summary>The field paths of the elements of a value tuple type, nested tuples (Rest) flattened.</summary>
        private static List<FieldInfo[]> Elements(Type tuple)
        {
            var elements = new List<FieldInfo[]>();
            var path = new List<FieldInfo>();
            while (tuple != typeof(ValueTuple))
            {
                if (!tuple.IsGenericType || tuple.Namespace != "System" || !tuple.Name.StartsWith("ValueTuple`", StringComparison.Ordinal))
                    throw new ArgumentException($"{tuple} is no value tuple");
                int count = tuple.GetGenericArguments().Length;
                for (int k = 1; k <= Math.Min(count, 7); k++)
                    elements.Add([.. path, tuple.GetField($"Item{k}")!]);
                if (count < 8)
                    break;
                FieldInfo rest = tuple.GetField("Rest")!;
                path.Add(rest);
                tuple = rest.FieldType;
            }
            return elements;
        }

        /// <summary>Loads an element (or its address) of the tuple the second argument points at.</summary>
        private static void LoadElement(ILGenerator il, FieldInfo[] path, bool address)
        {
            il.Emit(OpCodes.Ldarg_1);
            for (int k = 0; k < path.Length; k++)
                il.Emit(k < path.Length - 1 || address ? OpCodes.Ldflda : OpCodes.Ldfld, path[k]);
        }

        /// <summary>Turns the value on the stack, of type `given`, into a value of `parameter`.</summary>
        private static void Convert(ILGenerator il, Type given, Type parameter)
        {
            if (given == parameter || (!given.IsValueType && !parameter.IsValueType && parameter.IsAssignableFrom(given)))
                return;
            if (given.IsValueType)
                il.Emit(OpCodes.Box, given);
            if (!parameter.IsValueType && parameter.IsAssignableFrom(given))
                return;
            il.Emit(OpCodes.Call, s_coerce.MakeGenericMethod(parameter));
        }

        /// <summary>An argument as the parameter of type P receives it from MethodInfo.Invoke.</summary>
        private static P Coerce<P>(object? value)
        {
            if (value is P typed)
                return typed;
            if (value == null)
                return default!;
            return (P)IdentityOf<P>.Method
                .Invoke(null, BindingFlags.DoNotWrapExceptions, binder: null, new[] { value }, culture: null)!;
        }

        /// <summary>Identity closed over P, made once per parameter type.</summary>
        private static class IdentityOf<P>
        {
            internal static readonly MethodInfo Method = s_identity.MakeGenericMethod(typeof(P));
        }

        /// <summary>The out-value of a by-reference parameter of another type than its element, as a result converts.</summary>
        private static T Returned<T>(object? value) =>
            value switch
            {
                null => default!,
                T same => same,
                _ => (T)System.Convert.ChangeType(value, typeof(T), CultureInfo.InvariantCulture),
            };

        private static T Identity<T>(T value) => value;
    }
}
