using System;
using System.Text.Json.Nodes;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>The signatures of a presentation, in its item list; the document keeps them in its "signatures" member.</summary>
    public partial class DigitalSignatureCollection
    {
        private void Add_000(IDigitalSignature? signature) => Items.Add(signature);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        /// <summary>Signs the saved content with every signature of the stand-in's own kind.</summary>
        internal JsonArray Sign(Func<byte[], string> digestFor)
        {
            var signed = new JsonArray();
            foreach (object? item in ItemList)
            {
                if (item is DigitalSignature signature)
                    signed.Add(signature.Sign(digestFor));
            }
            return signed;
        }

        internal void Restore(JsonArray saved, Func<byte[], string?, bool> verifies)
        {
            Items.Clear();
            for (int k = 0; k < saved.Count; k++)
            {
                DigitalSignature? signature = null;
                try
                {
                    signature = DigitalSignature.Restore(saved[k], verifies);
                }
                catch (FormatException)
                {
                    // a malformed signature is refused below
                }
                Items.Add(signature ?? throw DocumentFile.Corrupt("the signature is malformed", $"signatures[{k}]"));
            }
        }
    }
}
