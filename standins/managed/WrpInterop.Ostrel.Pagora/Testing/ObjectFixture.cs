using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>Entry points that hand managed test objects to native tests.</summary>
    public static unsafe partial class ObjectFixture
    {
        private const string Name = nameof(ObjectFixture);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewSample(byte* utf8Name)
        {
            try
            {
                string name = Marshal.PtrToStringUTF8((IntPtr)utf8Name) ?? string.Empty;
                Journal.Write(Name, nameof(NewSample), JournalArg.Text("name", name));
                return Handles.New(new Sample(name));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewFaulty()
        {
            Journal.Write(Name, nameof(NewFaulty));
            return FixtureItems.NewHandle(static () => new Faulty());
        }

        /// <summary>A PyBacked over the Python sequence (borrowed; the object takes its own reference).</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewPyBacked(IntPtr sequence)
        {
            Journal.Write(Name, nameof(NewPyBacked), JournalArg.Pointer("sequence", (void*)sequence));
            return Reported.Call(sequence, static sequence => Handles.New(new PyBacked(sequence)), IntPtr.Zero);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewDisposable()
        {
            Journal.Write(Name, nameof(NewDisposable));
            return FixtureItems.NewHandle(static () => new Tracked());
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int TrackedDisposeCount()
        {
            Journal.Write(Name, nameof(TrackedDisposeCount));
            return Tracked.DisposeCount;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewPoint(int x, int y)
        {
            Journal.Write(Name, nameof(NewPoint), JournalArg.Int("x", x), JournalArg.Int("y", y));
            return FixtureItems.NewHandle(() => new SamplePoint(x, y));
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int LiveHandleCount()
        {
            Journal.Write(Name, nameof(LiveHandleCount));
            return Handles.LiveCount;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void ThrowThroughCallback()
        {
            Journal.Write(Name, nameof(ThrowThroughCallback));
            try
            {
                throw new InvalidOperationException("thrown by the stand-in");
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }
    }
}
