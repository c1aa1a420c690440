using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// A stand-in object that keeps state beyond its property store: the
    /// document writer saves its properties as for every object and asks the
    /// object itself for the rest, in place of its item list.
    /// </summary>
    internal interface IDocumentState
    {
        /// <summary>The object's own state, or null when it has none to keep.</summary>
        JsonNode? SaveState(ObjectGraphWriter writer);

        /// <summary>Restores what SaveState wrote (null when the document holds nothing).</summary>
        void LoadState(JsonNode? state, ObjectGraphReader reader, string path);
    }
}
