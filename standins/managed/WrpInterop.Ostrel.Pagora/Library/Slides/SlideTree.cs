using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// How the slides of a presentation hang together, for the hand-written
    /// slide members: every master owns its layouts (its `layout_slides`),
    /// the presentation-wide `layout_slides` lists the masters' layouts in
    /// master order, and a slide depends on the layout it stores as
    /// `LayoutSlide` and, through it, on that layout's master. The
    /// collections are those of the presentation an object belongs to (the
    /// first up its owner chain).
    /// </summary>
    internal static class SlideTree
    {
        /// <summary>The presentation `item` belongs to, null when it belongs to none (removed, or made on its own).</summary>
        public static Presentation? PresentationOf(StandInObject item) =>
            Owners.FirstOf(item, typeof(Presentation), includeStart: true) as Presentation;

        public static Presentation RequirePresentation(StandInObject item) =>
            PresentationOf(item) ?? throw new InvalidOperationException($"The {item.GetType().Name} belongs to no presentation.");

        public static SlideCollection SlidesOf(Presentation presentation) =>
            LibraryCalls.Child<SlideCollection>(presentation, "Slides");

        public static MasterSlideCollection MastersOf(Presentation presentation) =>
            LibraryCalls.Child<MasterSlideCollection>(presentation, "Masters");

        public static GlobalLayoutSlideCollection LayoutsOf(Presentation presentation) =>
            LibraryCalls.Child<GlobalLayoutSlideCollection>(presentation, "LayoutSlides");

        public static MasterLayoutSlideCollection LayoutsOf(MasterSlide master) =>
            LibraryCalls.Child<MasterLayoutSlideCollection>(master, "LayoutSlides");

        public static CommentAuthorCollection AuthorsOf(Presentation presentation) =>
            LibraryCalls.Child<CommentAuthorCollection>(presentation, "CommentAuthors");

        /// <summary>The normal slides of the presentation `item` belongs to, in order; none without one.</summary>
        public static Slide[] Slides(StandInObject item) =>
            PresentationOf(item) is Presentation presentation ? SlidesOf(presentation).Items.OfType<Slide>().ToArray() : Array.Empty<Slide>();

        public static MasterSlide[] Masters(Presentation presentation) => MastersOf(presentation).Items.OfType<MasterSlide>().ToArray();

        public static LayoutSlide[] Layouts(MasterSlide master) => LayoutsOf(master).Items.OfType<LayoutSlide>().ToArray();

        public static object? LayoutOf(Slide slide) => LibraryCalls.Get(slide, "LayoutSlide");

        public static object? MasterOf(LayoutSlide layout) => LibraryCalls.Get(layout, "MasterSlide");

        public static SlideLayoutType TypeOf(LayoutSlide layout) => layout.GetProperty<SlideLayoutType>("LayoutType");

        /// <summary>The slides on `layout`.</summary>
        public static ISlide[] DependingOn(LayoutSlide layout) =>
            Slides(layout).Where(slide => ReferenceEquals(LayoutOf(slide), layout)).Cast<ISlide>().ToArray();

        /// <summary>The slides on one of the layouts of `master`.</summary>
        public static ISlide[] DependingOn(MasterSlide master) =>
            Slides(master).Where(slide => LayoutOf(slide) is LayoutSlide layout && ReferenceEquals(MasterOf(layout), master))
                          .Cast<ISlide>().ToArray();

        /// <summary>Makes the presentation-wide layout collection list the masters' layouts again, in master order.</summary>
        public static void RefreshLayouts(Presentation presentation)
        {
            ItemCollection all = LayoutsOf(presentation).Items;
            all.Clear();
            foreach (MasterSlide master in Masters(presentation))
            {
                foreach (LayoutSlide layout in Layouts(master))
                    all.Add(layout);
            }
        }

        /// <summary>`value`, which a member requires; ArgumentNullException for null.</summary>
        public static T Required<T>(T? value, string parameter) where T : class =>
            value ?? throw new ArgumentNullException(parameter);

        /// <summary>`value` as the stand-in class T; ArgumentException when it is an object of another kind.</summary>
        public static T As<T>(object? value, string parameter) where T : class =>
            Required(value, parameter) as T ??
            throw new ArgumentException($"The {value!.GetType().Name} is no {typeof(T).Name} of this library.", parameter);

        /// <summary>
        /// The layout a slide made for the presentation (imported, generated)
        /// goes on: its Blank layout, else its first.
        /// </summary>
        public static LayoutSlide LayoutForNewSlides(Presentation presentation)
        {
            LayoutSlide[] layouts = LayoutsOf(presentation).Items.OfType<LayoutSlide>().ToArray();
            return layouts.FirstOrDefault(layout => TypeOf(layout) == SlideLayoutType.BLANK) ?? layouts.FirstOrDefault()
                   ?? throw new InvalidOperationException("The presentation has no layout for new slides.");
        }

        /// <summary>`count` items of `collection` from `start`, as T.</summary>
        public static T[] Range<T>(StandInObject collection, int start, int count)
        {
            T[] all = collection.Items.ToArray<T>();
            if (start < 0 || count < 0 || start > all.Length - count)
                throw new ArgumentOutOfRangeException(nameof(start), start,
                    $"{count} items from index {start} do not lie in a collection of {all.Length}.");
            return all.Skip(start).Take(count).ToArray();
        }

        /// <summary>Every slide of the presentation of any kind: masters, their layouts, the slides and their notes slides.</summary>
        public static IEnumerable<BaseSlide> AllSlides(Presentation presentation)
        {
            foreach (MasterSlide master in Masters(presentation))
            {
                yield return master;
                foreach (LayoutSlide layout in Layouts(master))
                    yield return layout;
            }
            foreach (Slide slide in SlidesOf(presentation).Items.OfType<Slide>())
            {
                yield return slide;
                if (NotesOf(slide) is NotesSlide notes)
                    yield return notes;
            }
        }

        /// <summary>The master notes slide and the master handout slide of the presentation, those it has.</summary>
        public static IEnumerable<BaseSlide> NoteMasters(Presentation presentation)
        {
            foreach ((string manager, string slide) in new[] { ("MasterNotesSlideManager", "MasterNotesSlide"),
                                                              ("MasterHandoutSlideManager", "MasterHandoutSlide") })
            {
                if (LibraryCalls.Kept<StandInObject>(presentation, manager) is StandInObject held &&
                    LibraryCalls.Kept<BaseSlide>(held, slide) is BaseSlide kept)
                    yield return kept;
            }
        }

        private static readonly string[] s_alwaysWritten = { "Slides", "Masters" };

        /// <summary>Whether `member` of `holder` is one its document always holds, however empty: a presentation's slides and masters.</summary>
        public static bool IsAlwaysWritten(StandInObject holder, string member) =>
            holder is Presentation && Array.IndexOf(s_alwaysWritten, member) >= 0;

        /// <summary>
        /// Refuses, as damage, a presentation just read from a document whose
        /// slides do not hang together as above: without its slides or its
        /// masters (a writer writes both), or with a layout in its layout list
        /// that no master's layouts hold (one whose master lost its list). A
        /// document of a version that mends it (`strict` false:
        /// Damage.WithoutSlidesOrMasters) may hold neither. Builds of those
        /// versions saved a presentation opened with its document properties
        /// only so, and opened it with its properties. Such a presentation
        /// gets the empty slide and master collections it reads as, which its
        /// save writes.
        /// </summary>
        public static void CheckRead(Presentation presentation, string path, bool strict)
        {
            if (!strict && !s_alwaysWritten.Any(presentation.PropertyStore.ContainsKey))
            {
                LibraryCalls.Child<SlideCollection>(presentation, "Slides");
                LibraryCalls.Child<MasterSlideCollection>(presentation, "Masters");
                return;
            }
            foreach (string member in s_alwaysWritten)
            {
                if (!presentation.PropertyStore.ContainsKey(member))
                    throw DocumentFile.Corrupt($"the presentation has no '{member}'", path);
            }
            var inMasters = new HashSet<object>(ReferenceEqualityComparer.Instance);
            foreach (MasterSlide master in Masters(presentation))
            {
                if (LibraryCalls.Kept<MasterLayoutSlideCollection>(master, "LayoutSlides") is MasterLayoutSlideCollection layouts)
                    inMasters.UnionWith(layouts.ItemList.OfType<LayoutSlide>());
            }
            ReadOnlySpan<object?> listed = LayoutsOf(presentation).HeldItems;
            for (int k = 0; k < listed.Length; k++)
            {
                if (listed[k] is LayoutSlide layout && !inMasters.Contains(layout))
                    throw DocumentFile.Corrupt("the layout lies in no master's layouts", $"{path}.LayoutSlides.items[{k}]");
            }
        }

        /// <summary>The notes slide of `slide`, null when it has none.</summary>
        public static NotesSlide? NotesOf(Slide slide) =>
            LibraryCalls.Kept<NotesSlideManager>(slide, "NotesSlideManager") is NotesSlideManager manager
                ? LibraryCalls.Get(manager, "NotesSlide") as NotesSlide
                : null;
    }
}
