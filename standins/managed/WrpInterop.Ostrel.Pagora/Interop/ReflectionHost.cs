using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Text of managed objects for the reflection module ostrel.morvel, which
    /// shares no memory allocator with this side: every text is written as
    /// UTF-8 into a buffer the caller owns.
    /// </summary>
    public static unsafe class ReflectionHost
    {
        private const string Name = nameof(ReflectionHost);

        /// <summary>
        /// The full name of the System.Type behind the handle. Writes the UTF-8
        /// text when it fits into the buffer and returns its length in bytes;
        /// -1 on failure.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int TypeFullName(IntPtr typeHandle, byte* utf8Buffer, int bufferSize)
        {
            Journal.Write(Name, nameof(TypeFullName), JournalArg.Handle("typeHandle", typeHandle), JournalArg.Int("bufferSize", bufferSize));
            try
            {
                if (Handles.Target(typeHandle) is not Type type)
                    throw new ArgumentException("the handle is not a managed type", nameof(typeHandle));
                return WriteUtf8(type.FullName ?? type.Name, utf8Buffer, bufferSize);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        /// <summary>The ToString text of the object behind the handle, written as TypeFullName writes.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int ToText(IntPtr handle, byte* utf8Buffer, int bufferSize)
        {
            Journal.Write(Name, nameof(ToText), JournalArg.Handle("handle", handle), JournalArg.Int("bufferSize", bufferSize));
            try
            {
                return WriteUtf8(Handles.Require(handle).ToString() ?? string.Empty, utf8Buffer, bufferSize);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        private static int WriteUtf8(string text, byte* buffer, int bufferSize)
        {
            int length = Encoding.UTF8.GetByteCount(text);
            if (buffer != null && length <= bufferSize)
                Encoding.UTF8.GetBytes(text, new Span<byte>(buffer, length));
            return length;
        }
    }
}
