using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.SmartArt
{
    /// <summary>
    /// A SmartArt diagram. A new one (the shape collection's add_smart_art)
    /// starts with five empty top-level nodes, as a new list diagram shows;
    /// `nodes` is the collection of the top-level nodes, kept, and
    /// `all_nodes` a new view of every node of the tree, depth first, each
    /// time it is read (SmartArtNodeCollection.AllOf).
    /// Layout, quick style, colour style and reversal are kept as set.
    /// </summary>
    public partial class SmartArt
    {
        /// <summary>The number of top-level nodes a new diagram starts with.</summary>
        internal const int NewNodes = 5;

        protected internal override void OnMade()
        {
            base.OnMade();
            Make.Seed<SmartArtNode>(TopNodes, NewNodes);
        }

        private ISmartArtNodeCollection AllNodes_Get() => SmartArtNodeCollection.AllOf(this);

        /// <summary>The collection of the top-level nodes.</summary>
        internal SmartArtNodeCollection TopNodes => LibraryCalls.Child<SmartArtNodeCollection>(this, "Nodes");

        /// <summary>Every node of the diagram, depth first: each node before its children.</summary>
        internal IEnumerable<SmartArtNode> EveryNode() => Walks.DepthFirst(NodesIn(TopNodes), ChildrenOf);

        private static IEnumerable<SmartArtNode> ChildrenOf(SmartArtNode node) =>
            LibraryCalls.Kept<SmartArtNodeCollection>(node, "ChildNodes") is SmartArtNodeCollection children
                ? NodesIn(children)
                : Enumerable.Empty<SmartArtNode>();

        /// <summary>The nodes a node collection lists, as they are when the walk reaches it.</summary>
        private static IEnumerable<SmartArtNode> NodesIn(SmartArtNodeCollection nodes) => nodes.ItemList.ToArray().OfType<SmartArtNode>();
    }
}
