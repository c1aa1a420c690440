using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Placeholders, as a new document of the library lays them out. A new
    /// master holds a title, a text body, a date, a footer and a slide number;
    /// a new layout the placeholders of its kind (Title Slide: a centred
    /// title and a subtitle; Section Header: a title and a text body; Title
    /// Only: a title; Blank: none; every other kind: a title and a content
    /// placeholder); a new slide an auto shape for each placeholder of its
    /// layout but the date, footer, slide number and header, at the layout's
    /// geometry, with its name and a copy of its placeholder; a new notes
    /// slide its slide image and its notes body. Each
    /// placeholder shape is a rectangle auto shape; indexes count from 0 in
    /// the order of the slide. A placeholder's base is the placeholder of the
    /// same type and index on the slide it follows (a slide's layout, a
    /// layout's master), else of the same type, else of the same family
    /// (titles; bodies and contents).
    /// </summary>
    internal static class Placeholders
    {
        private readonly record struct Layout(PlaceholderType Type, string Name, float X, float Y, float Width, float Height);

        // In points on the 720 by 540 slide of a new presentation.
        private static readonly Layout Title = new(PlaceholderType.TITLE, "Title", 36, 21.6f, 648, 90);
        private static readonly Layout CentredTitle = new(PlaceholderType.CENTERED_TITLE, "Title", 54, 167.8f, 612, 115.8f);
        private static readonly Layout Subtitle = new(PlaceholderType.SUBTITLE, "Subtitle", 108, 306, 504, 138);
        private static readonly Layout Text = new(PlaceholderType.BODY, "Text Placeholder", 36, 126, 648, 356.4f);
        private static readonly Layout Content = new(PlaceholderType.OBJECT, "Content Placeholder", 36, 126, 648, 356.4f);

        private static readonly Layout[] s_master =
        {
            Title with { Name = "Title Placeholder" }, Text,
            new(PlaceholderType.DATE_AND_TIME, "Date Placeholder", 36, 500.5f, 168, 28.75f),
            new(PlaceholderType.FOOTER, "Footer Placeholder", 246, 500.5f, 228, 28.75f),
            new(PlaceholderType.SLIDE_NUMBER, "Slide Number Placeholder", 516, 500.5f, 168, 28.75f),
        };

        // In points on the 540 by 720 notes page of a new presentation.
        private static readonly Layout[] s_notes =
        {
            new(PlaceholderType.SLIDE_IMAGE, "Slide Image Placeholder", 90, 54, 360, 270),
            new(PlaceholderType.BODY, "Notes Placeholder", 54, 342, 432, 324),
        };

        private static Layout[] OfLayout(SlideLayoutType type) => type switch
        {
            SlideLayoutType.TITLE => new[] { CentredTitle, Subtitle },
            SlideLayoutType.SECTION_HEADER => new[] { Title, Text },
            SlideLayoutType.TITLE_ONLY => new[] { Title },
            SlideLayoutType.BLANK => Array.Empty<Layout>(),
            _ => new[] { Title, Content },
        };

        /// <summary>The placeholders a slide does not take from its layout.</summary>
        private static readonly HashSet<PlaceholderType> s_notCarried = new()
        {
            PlaceholderType.DATE_AND_TIME, PlaceholderType.FOOTER, PlaceholderType.SLIDE_NUMBER, PlaceholderType.HEADER,
        };

        public static void FillMaster(MasterSlide master) => Fill(master, s_master);

        /// <summary>Gives a new notes slide its slide image and its notes body, which holds the notes text.</summary>
        public static void FillNotes(NotesSlide notes) => Fill(notes, s_notes);

        /// <summary>
        /// Gives a notes slide saved before notes slides carried placeholders
        /// (one with none) the notes body a new one has, holding the notes
        /// text frame the notes slide kept itself then.
        /// </summary>
        public static void GiveNotesBody(NotesSlide notes)
        {
            if (ShapesOf(notes).Items.OfType<Shape>().Any(shape => PlaceholderOf(shape) != null))
                return;
            const int Body = 1;
            AutoShape body = Add(ShapesOf(notes), s_notes[Body], Body);
            if (notes.PropertyStore.Remove("NotesTextFrame", out object? kept) && kept is TextFrame frame)
            {
                frame.Owner = body;
                body.PropertyStore["TextFrame"] = frame;
            }
        }

        /// <summary>The auto shape of the first placeholder of `type` on `slide`, null when there is none.</summary>
        public static AutoShape? Find(StandInObject slide, PlaceholderType type) =>
            ShapesOf(slide).Items.OfType<AutoShape>().FirstOrDefault(shape => PlaceholderOf(shape) is Placeholder held && TypeOf(held) == type);

        public static void FillLayout(LayoutSlide layout) => Fill(layout, OfLayout(layout.GetProperty<SlideLayoutType>("LayoutType")));

        /// <summary>Gives `slide` the placeholders of its layout.</summary>
        public static void FillSlide(Slide slide)
        {
            if (LibraryCalls.Get(slide, "LayoutSlide") is not LayoutSlide layout)
                return;
            ShapeCollection shapes = ShapesOf(slide);
            foreach (Shape source in ShapesOf(layout).Items.OfType<Shape>())
            {
                if (PlaceholderOf(source) is Placeholder held && !s_notCarried.Contains(TypeOf(held)))
                    CopyInto(shapes, source, held);
            }
        }

        /// <summary>
        /// The placeholder shapes of `type` on `slide`; when it has none, a
        /// copy of the nearest one of the slides it follows (a slide's layout,
        /// then its master; a layout's master), added to it.
        /// </summary>
        public static Shape[] Ensure(BaseSlide slide, PlaceholderType type)
        {
            Shape[] own = OfType(slide, type).ToArray();
            if (own.Length > 0)
                return own;
            for (object? followed = Followed(slide); followed is BaseSlide model; followed = Followed(model))
            {
                if (OfType(model, type).FirstOrDefault() is Shape source)
                    return new[] { CopyInto(ShapesOf(slide), source, PlaceholderOf(source)!) };
            }
            return own;
        }

        private static IEnumerable<Shape> OfType(StandInObject slide, PlaceholderType type) =>
            ShapesOf(slide).Items.OfType<Shape>().Where(shape => PlaceholderOf(shape) is Placeholder held && TypeOf(held) == type);

        /// <summary>The slide whose placeholders `slide` follows: a slide's layout, a layout's master; null for the rest.</summary>
        private static object? Followed(object? slide) => slide switch
        {
            Slide normal => LibraryCalls.Get(normal, "LayoutSlide"),
            LayoutSlide layout => LibraryCalls.Get(layout, "MasterSlide"),
            _ => null,
        };

        /// <summary>A rectangle standing where `source` stands, with its name and a copy of its placeholder, added to `shapes`.</summary>
        private static Shape CopyInto(ShapeCollection shapes, Shape source, Placeholder held) =>
            Make.Add<AutoShape>(shapes, ShapeCollection.Placed(
                source.GetProperty<float>("X"), source.GetProperty<float>("Y"),
                source.GetProperty<float>("Width"), source.GetProperty<float>("Height"),
                ("ShapeType", ShapeType.RECTANGLE), ("Name", source.GetProperty<string>("Name")),
                ("Placeholder", Make.Clone(held))));

        /// <summary>The placeholder shape that `shape`'s placeholder follows; null when there is none.</summary>
        public static IShape? BaseOf(Shape shape)
        {
            if (PlaceholderOf(shape) is not Placeholder own)
                return null;
            if (Followed(LibraryCalls.Get(shape, "Slide")) is not StandInObject baseSlide)
                return null;
            (Shape Shape, Placeholder Held)[] candidates = ShapesOf(baseSlide).Items.OfType<Shape>()
                .Select(candidate => (candidate, PlaceholderOf(candidate)))
                .Where(pair => pair.Item2 != null).Select(pair => (pair.candidate, pair.Item2!)).ToArray();
            PlaceholderType type = TypeOf(own);
            uint index = own.GetProperty<uint>("Index");
            return candidates.FirstOrDefault(c => TypeOf(c.Held) == type && c.Held.GetProperty<uint>("Index") == index).Shape
                   ?? candidates.FirstOrDefault(c => TypeOf(c.Held) == type).Shape
                   ?? candidates.FirstOrDefault(c => Family(TypeOf(c.Held)) is int family && family == Family(type)).Shape;
        }

        public static Placeholder? PlaceholderOf(StandInObject shape) => LibraryCalls.Get(shape, "Placeholder") as Placeholder;

        private static PlaceholderType TypeOf(Placeholder placeholder) => placeholder.GetProperty<PlaceholderType>("Type");

        /// <summary>0 for titles, 1 for bodies and contents, null for the rest (dates, footers, numbers, headers, slide images).</summary>
        private static int? Family(PlaceholderType type) => type switch
        {
            PlaceholderType.TITLE or PlaceholderType.CENTERED_TITLE => 0,
            PlaceholderType.BODY or PlaceholderType.SUBTITLE or PlaceholderType.OBJECT or PlaceholderType.CHART or
                PlaceholderType.TABLE or PlaceholderType.CLIP_ART or PlaceholderType.DIAGRAM or PlaceholderType.MEDIA or
                PlaceholderType.PICTURE => 1,
            _ => null,
        };

        private static ShapeCollection ShapesOf(StandInObject slide) => LibraryCalls.Child<ShapeCollection>(slide, "Shapes");

        private static void Fill(StandInObject slide, Layout[] placeholders)
        {
            ShapeCollection shapes = ShapesOf(slide);
            for (int k = 0; k < placeholders.Length; k++)
                Add(shapes, placeholders[k], k);
        }

        /// <summary>The placeholder `one`, the `k`th of its slide (from 0), as a rectangle added to `shapes`.</summary>
        private static AutoShape Add(ShapeCollection shapes, Layout one, int k)
        {
            var placeholder = Make.New<Placeholder>(null, ("Type", one.Type), ("Orientation", Orientation.HORIZONTAL),
                                                    ("Size", PlaceholderSize.FULL), ("Index", (uint)k));
            return Make.Add<AutoShape>(shapes, ShapeCollection.Placed(one.X, one.Y, one.Width, one.Height,
                                                                      ("ShapeType", ShapeType.RECTANGLE),
                                                                      ("Name", $"{one.Name} {k + 1}"), ("Placeholder", placeholder)));
        }
    }
}
