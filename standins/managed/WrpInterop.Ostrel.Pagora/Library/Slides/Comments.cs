using System;
using System.Collections.Generic;
using System.Drawing;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>The comment authors of a presentation.</summary>
    public partial class CommentAuthorCollection
    {
        private ICommentAuthor AddAuthor_000(string? name, string? initials) =>
            Make.Add<CommentAuthor>(this, ("Name", name), ("Initials", initials));

        private ICommentAuthor[] ToArray_000() => Items.ToArray<ICommentAuthor>();

        private ICommentAuthor[] FindByName_000(string? name) =>
            Items.OfType<CommentAuthor>().Where(a => a.GetProperty<string>("Name") == name).Cast<ICommentAuthor>().ToArray();

        private ICommentAuthor[] FindByNameAndInitials_000(string? name, string? initials) =>
            Items.OfType<CommentAuthor>()
                 .Where(a => a.GetProperty<string>("Name") == name && a.GetProperty<string>("Initials") == initials)
                 .Cast<ICommentAuthor>().ToArray();

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Remove_000(ICommentAuthor? author) => Items.Remove<CommentAuthor>(author, nameof(author));

        private void Clear_000() => Items.Clear();
    }

    /// <summary>An author, who owns the comments he wrote.</summary>
    public partial class CommentAuthor
    {
        private void Remove_000() => ItemCollection.RemoveOwn<CommentAuthorCollection>(this);

        internal CommentCollection Comments() => LibraryCalls.Child<CommentCollection>(this, "Comments");
    }

    /// <summary>
    /// The comments of one author. Each comment keeps the slide it is on, its
    /// position and its time as given (a time with an offset as the instant
    /// in UTC, a naive time as it is), and its index among the author's
    /// comments ("Idx"): one above the highest its author has given, from 1,
    /// kept through removals and saves; find_comment_by_idx looks it up.
    /// </summary>
    public partial class CommentCollection
    {
        private IComment[] ToArray_000() => Items.ToArray<IComment>();

        private IComment[] ToArray_001(int startIndex, int count) => SlideTree.Range<IComment>(this, startIndex, count);

        private IComment AddComment_000(string? text, ISlide? slide, PointF position, DateTime creationTime) =>
            Counted(Make.Add<Comment>(this, Values(text, slide, position, creationTime)));

        private IModernComment AddModernComment_000(string? text, ISlide? slide, IShape? shape, PointF position, DateTime creationTime) =>
            Counted(Make.Add<ModernComment>(this, Values(text, slide, position, creationTime, shape)));

        private IComment InsertComment_000(int index, string? text, ISlide? slide, PointF position, DateTime creationTime) =>
            Counted(Make.Insert<Comment>(this, index, Values(text, slide, position, creationTime)));

        private IModernComment InsertModernComment_000(int index, string? text, ISlide? slide, IShape? shape, PointF position,
                                                       DateTime creationTime) =>
            Counted(Make.Insert<ModernComment>(this, index, Values(text, slide, position, creationTime, shape)));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Remove_000(IComment? comment) => Items.Remove<Comment>(comment, nameof(comment));

        private void Clear_000() => Items.Clear();

        /// <summary>The comment of the author with the index, None when there is none.</summary>
        private IComment? FindCommentByIdx_000(int idx) =>
            Items.OfType<Comment>().FirstOrDefault(comment => comment.GetProperty<int>(IndexProperty) == idx);

        private const string IndexProperty = "Idx";

        private (string, object?)[] Values(string? text, ISlide? slide, PointF position, DateTime time) =>
            new (string, object?)[]
            {
                ("Text", text), ("Slide", SlideTree.Required(slide, nameof(slide))), ("Position", position), ("CreatedTime", time),
                (IndexProperty, NextIndex()),
            };

        private (string, object?)[] Values(string? text, ISlide? slide, PointF position, DateTime time, IShape? shape) =>
            Values(text, slide, position, time).Append(("Shape", shape)).ToArray();

        /// <summary>One above the highest index the author's comments hold, or have held (a kept counter, so a removed index is not given again).</summary>
        private int NextIndex() =>
            Math.Max(GetProperty<int>("LastIdx"), Items.OfType<Comment>().Select(c => c.GetProperty<int>(IndexProperty)).DefaultIfEmpty(0).Max()) + 1;

        /// <summary>`comment`, added: its index is the counter's now (a comment refused leaves the counter as it was).</summary>
        private T Counted<T>(T comment) where T : Comment
        {
            SetProperty("LastIdx", comment.GetProperty<int>(IndexProperty));
            return comment;
        }
    }

    /// <summary>A comment; a reply names its parent, and no comment may become its own ancestor.</summary>
    public partial class Comment
    {
        private void Remove_000() => ItemCollection.RemoveOwn<CommentCollection>(this);

        private void ParentComment_Set(IComment? value)
        {
            var seen = new HashSet<object>(ReferenceEqualityComparer.Instance);
            for (object? ancestor = value; ancestor != null && seen.Add(ancestor); ancestor = LibraryCalls.Get(ancestor, "ParentComment"))
            {
                if (ReferenceEquals(ancestor, this))
                    throw new ArgumentException("A comment cannot reply to itself or to one of its replies.", nameof(value));
            }
            SetProperty("ParentComment", value);
        }
    }
}
