using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.SmartArt
{
    /// <summary>
    /// A node of a diagram: an item of a node collection (the diagram's
    /// top-level nodes or another node's `child_nodes`), holding its own
    /// child nodes, its shapes (one per node) and its text frame. Its level
    /// is its depth in the tree (1 for a top-level node) and its position
    /// its index among its siblings; setting the position moves it there.
    /// Removing a node takes its children with it.
    /// </summary>
    public partial class SmartArtNode
    {
        /// <summary>A node is made with the shape that draws it, so that the shape's ids follow the node's making, not a first read.</summary>
        protected internal override void OnMade()
        {
            base.OnMade();
            LibraryCalls.Child<SmartArtShapeCollection>(this, "Shapes");
        }

        private bool Remove_000() => Owner is SmartArtNodeCollection siblings && siblings.Items.TryRemove(this);

        private int Level_Get()
        {
            int level = 0;
            for (StandInObject? current = this; current != null; current = current.Owner)
            {
                if (current is SmartArtNode)
                    level++;
            }
            return level;
        }

        private int Position_Get() => Siblings.Items.IndexOf(this);

        private void Position_Set(int value) => Siblings.Items.Reorder(value, this);

        private SmartArtNodeCollection Siblings =>
            Owner as SmartArtNodeCollection ?? throw new InvalidOperationException("The node belongs to no diagram.");
    }

    /// <summary>
    /// The nodes of a diagram or of a node. Adding makes a new empty node
    /// (at the end or at a position from 0 to the count); removing by index
    /// or by node takes the node out of the tree. The `all_nodes` view of a
    /// diagram is a collection of this class holding every node of the
    /// tree: it adds top-level nodes, removes a node from wherever it stands,
    /// and reads the tree again after each change.
    /// </summary>
    public partial class SmartArtNodeCollection
    {
        private SmartArt? _allOf; // the diagram whose every node this view lists

        /// <summary>A new view of every node of `diagram`, depth first.</summary>
        internal static SmartArtNodeCollection AllOf(SmartArt diagram)
        {
            var view = Make.New<SmartArtNodeCollection>(diagram);
            view._allOf = diagram;
            view.Refresh();
            return view;
        }

        private void RemoveNode_000(int index) => Detach(Items[index]);

        private void RemoveNode_001(ISmartArtNode? node)
        {
            Detach(Items.Member<SmartArtNode>(node, nameof(node)));
        }

        private ISmartArtNode AddNode_000() => Refreshed(Make.Add<SmartArtNode>(Target));

        private ISmartArtNode AddNodeByPosition_000(int position) => Refreshed(Make.Insert<SmartArtNode>(Target, position));

        /// <summary>The collection new nodes join: this one, or the diagram's top-level nodes for a view of all nodes.</summary>
        private SmartArtNodeCollection Target => _allOf?.TopNodes ?? this;

        private void Detach(object? node)
        {
            if (node is StandInObject item && item.Owner is SmartArtNodeCollection siblings)
                siblings.Items.TryRemove(item);
            Refreshed(node);
        }

        private T Refreshed<T>(T result)
        {
            Refresh();
            return result;
        }

        private void Refresh()
        {
            if (_allOf == null)
                return;
            ItemList.Clear(); // a view of the nodes the tree's lists admitted and own: it refers to them, and takes nothing new
            ItemList.AddRange(_allOf.EveryNode());
        }
    }
}
