using System;
using System.IO;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Embedded audio and video alike: an object keeps its bytes and content
    /// type in its store, and its stream is a new memory stream over a copy of
    /// the bytes; its collection adds one of the bytes it was given (a stream
    /// is read during the call), with the content type its signature gives, or
    /// a copy of one the stand-in made. A copy taken across decks finds its
    /// medium in the new deck by its bytes, as images are found (Counterpart).
    /// </summary>
    internal static class EmbeddedMedia
    {
        public static Stream Stream(StandInObject media) => new MemoryStream(MediaData.Bytes(media), writable: false);

        /// <summary>
        /// A copy of `given`, appended to the collection; a missing one or one
        /// the stand-in did not make is refused as `parameter` ("The audio is
        /// missing.", "The stand-in adds only videos it made itself, ...").
        /// </summary>
        public static T AddCopy<T>(StandInObject collection, object? given, string parameter, string kind, string kinds)
            where T : StandInObject => given switch
        {
            T media => Copy(collection, media),
            null => throw new ArgumentNullException(parameter, $"The {kind} is missing."),
            _ => throw new ArgumentException($"The stand-in adds only {kinds} it made itself, not {Nouns.WithArticle(given.GetType())}.", parameter),
        };

        /// <summary>A new T of the bytes and content type of `media` (of this or another deck), appended to the collection.</summary>
        public static T Copy<T>(StandInObject collection, T media) where T : StandInObject =>
            Add<T>(collection, MediaData.Bytes(media), media.GetProperty<string>("ContentType"));

        /// <summary>
        /// What a copy taken into the collection's deck shows in place of
        /// `media`, another deck's: the collection's T that holds the same
        /// bytes as the same content type (MediaData.Holding), else a copy.
        /// So a medium shared by several frames stays one in a clone, and
        /// cloning it across again and again adds it once.
        /// </summary>
        public static T Counterpart<T>(StandInObject collection, T media) where T : StandInObject
        {
            byte[] data = MediaData.Bytes(media);
            string contentType = media.GetProperty<string>("ContentType") ?? MediaData.ContentType(data);
            if (MediaData.Holding<T>(collection, data, contentType) is T held)
                return held;
            T added = Add<T>(collection, data, contentType);
            MediaIndex.Added(collection, added);
            return added;
        }

        /// <summary>A new T of the bytes of a stream from its position on, appended to the collection.</summary>
        public static T AddRead<T>(StandInObject collection, Stream? stream) where T : StandInObject =>
            Add<T>(collection, MediaData.Read(stream));

        /// <summary>A new T of `data`, appended to the collection; missing data is refused as `parameter`.</summary>
        public static T AddBytes<T>(StandInObject collection, byte[]? data, string parameter) where T : StandInObject =>
            Add<T>(collection, data ?? throw new ArgumentNullException(parameter));

        /// <summary>A new T of `data`, appended to the collection: of the content type given, else of the one its signature gives.</summary>
        private static T Add<T>(StandInObject collection, byte[] data, string? contentType = null) where T : StandInObject =>
            Make.Add<T>(collection, ("BinaryData", data), ("ContentType", contentType ?? MediaData.ContentType(data)));
    }
}
