using System;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The proxies made for the arguments of the entry point running on this
    /// thread. A Python object handed over as a stream or collection argument
    /// is wrapped in a proxy that holds a reference to it; the call releases
    /// those proxies when it is over, unless it stored the value (a property
    /// setter), so a call never keeps a Python object it did not keep itself.
    /// </summary>
    internal static class CallArguments
    {
        [ThreadStatic]
        private static List<IDisposable>? t_proxies;

        /// <summary>Registers a proxy made while decoding an argument.</summary>
        public static T Track<T>(T proxy) where T : IDisposable
        {
            (t_proxies ??= new List<IDisposable>()).Add(proxy);
            return proxy;
        }

        /// <summary>Takes the proxies decoded so far away from the thread.</summary>
        public static List<IDisposable>? TakeAll()
        {
            List<IDisposable>? proxies = t_proxies;
            t_proxies = null;
            return proxies;
        }

        /// <summary>
        /// Sets aside the proxies decoded so far, while a decoder runs Python
        /// code (GenericArguments reads a Python object's elements) that may
        /// call other entries: each takes its own and leaves these to the
        /// entry they were decoded for. Restore gives them back.
        /// </summary>
        public static List<IDisposable>? SetAside() => TakeAll();

        /// <summary>Gives back the proxies SetAside set aside, releasing any an entry the Python code called left behind.</summary>
        public static void Restore(List<IDisposable>? setAside)
        {
            Release(TakeAll());
            t_proxies = setAside;
        }

        /// <summary>Releases proxies, except the values the call kept.</summary>
        public static void Release(List<IDisposable>? proxies, object? kept = null)
        {
            if (proxies == null)
                return;
            foreach (IDisposable proxy in proxies)
            {
                if (!ReferenceEquals(proxy, kept))
                    proxy.Dispose();
            }
        }
    }
}
