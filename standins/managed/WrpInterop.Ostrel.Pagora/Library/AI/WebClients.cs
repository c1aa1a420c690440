using System;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered.AI;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.AI
{
    /// <summary>The library's own web client: an address, never contacted (AIClients).</summary>
    public partial class OstrelAIWebClient
    {
        internal const string DefaultUrl = "https://ai.ostrel.invalid/";

        private void Ctor_000() => SetProperty("Url", DefaultUrl);

        private void Ctor_001(string? url) => SetProperty("Url", AIClients.Address(url, nameof(url)));

        private IAIConversation CreateConversation_000() => AIClients.Conversation(this);
    }

    /// <summary>A client of the OpenAI service: a model and a key, never sent anywhere (AIClients).</summary>
    public partial class OpenAIWebClient
    {
        private void Ctor_000(string? model, string? apiKey, string? organizationId)
        {
            SetProperty("Model", AIClients.Model(model));
            AIClients.RequireKey(apiKey);
            SetProperty("OrganizationId", organizationId);
        }

        private IAIConversation CreateConversation_000() => AIClients.Conversation(this);
    }

    /// <summary>A client of an OpenAI-compatible service at a base address of the caller's (AIClients).</summary>
    public partial class OpenAICompatibleWebClient
    {
        private void Ctor_000(string? model, string? apiKey, string? baseUrl)
        {
            SetProperty("Model", AIClients.Model(model));
            SetProperty("Url", AIClients.Address(baseUrl, nameof(baseUrl)));
        }

        private IAIConversation CreateConversation_000() => AIClients.Conversation(this);
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.AI;

    /// <summary>
    /// What the stand-in's web clients do: nothing on the network. A client
    /// checks and keeps its model and address as text; an API key is
    /// checked and then forgotten (it is never stored, shown or saved); a
    /// conversation is a new local object; the agent answers from its fixed
    /// local response (PagoraAIAgent). A disposed client refuses every
    /// further call.
    /// </summary>
    internal static class AIClients
    {
        public static string Address(string? url, string parameter)
        {
            ArgumentNullException.ThrowIfNull(url, parameter);
            if (!Uri.TryCreate(url, UriKind.Absolute, out Uri? address) || (address.Scheme != Uri.UriSchemeHttps && address.Scheme != Uri.UriSchemeHttp))
                throw new ArgumentException($"'{url}' is no web address.", parameter);
            return address.AbsoluteUri;
        }

        public static string Model(string? model)
        {
            ArgumentException.ThrowIfNullOrEmpty(model);
            return model;
        }

        public static void RequireKey(string? apiKey)
        {
            if (string.IsNullOrEmpty(apiKey))
                throw new ArgumentException("The client needs an API key.", nameof(apiKey));
        }

        public static IAIConversation Conversation(StandInObject client) => Make.New<IAIConversationImpl>(Usable(client));

        /// <summary>The client, when it has not been disposed.</summary>
        public static StandInObject Usable(StandInObject client) =>
            client.IsDisposed ? throw new ObjectDisposedException(client.GetType().Name, "The web client has been disposed.") : client;
    }
}
