using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The media of a collection (a presentation's images, audios, videos) by
    /// their content: a hash of each medium's bytes and their length give the
    /// few media that may hold given bytes, and each of those is compared
    /// byte for byte before it is taken, so finding a medium again costs the
    /// bytes looked for, not a comparison with every medium of the same
    /// length. The hash is the process's own randomized one (HashCode), so a
    /// document cannot be made of media that all share one.
    ///
    /// The index is kept with its collection and follows its item list: any
    /// change of the list made elsewhere (a removal, a document read back)
    /// has it made again on the next search, and what this adds itself it
    /// notes at once (Added). Each array of bytes is hashed once (stored
    /// bytes are never changed in place: a store keeps its own copy), so
    /// making an index again, or looking for one medium's bytes frame after
    /// frame, hashes nothing again. A stored medium's bytes change only when
    /// an image is replaced, which tells the index of its collection
    /// (ContentChanged).
    /// </summary>
    internal sealed class MediaIndex
    {
        private static readonly ConditionalWeakTable<StandInObject, MediaIndex> s_indexes = new();
        private static readonly ConditionalWeakTable<byte[], object> s_hashes = new(); // each array's hash, boxed

        private readonly Dictionary<(int Hash, int Length), List<StandInObject>> _byContent = new();
        private ItemList? _list; // the item list the index follows, as it was at _version
        private int _version;

        /// <summary>The medium of `collection` that holds `data` as `contentType`, the first in item order; null when none does.</summary>
        public static T? Find<T>(StandInObject collection, byte[] data, string contentType) where T : StandInObject
        {
            MediaIndex index = s_indexes.GetValue(collection, _ => new MediaIndex());
            index.Follow(collection.ItemList);
            if (!index._byContent.TryGetValue((Hash(data), data.Length), out List<StandInObject>? candidates))
                return null;
            foreach (StandInObject candidate in candidates)
            {
                if (candidate is T media && media.GetProperty<string>("ContentType") == contentType &&
                    MediaData.Bytes(media).AsSpan().SequenceEqual(data))
                    return media;
            }
            return null;
        }

        /// <summary>Notes `media`, just appended to `collection` after a search there found none like it.</summary>
        public static void Added(StandInObject collection, StandInObject media)
        {
            if (s_indexes.TryGetValue(collection, out MediaIndex? index) && ReferenceEquals(index._list, collection.ItemList))
            {
                index.Note(media);
                index._version = index._list.Version;
            }
        }

        /// <summary>Notes that the bytes of `media` changed: its collection's index is made again on its next search.</summary>
        public static void ContentChanged(StandInObject media)
        {
            if (media.Owner is StandInObject collection && s_indexes.TryGetValue(collection, out MediaIndex? index))
                index._list = null;
        }

        /// <summary>Makes the index again when `list` is not the list it follows as it was.</summary>
        private void Follow(ItemList list)
        {
            if (ReferenceEquals(list, _list) && list.Version == _version)
                return;
            _byContent.Clear();
            foreach (object? item in list)
            {
                if (item is StandInObject media)
                    Note(media);
            }
            _list = list;
            _version = list.Version;
        }

        /// <summary>Adds `media` under its content, after the media noted before it.</summary>
        private void Note(StandInObject media)
        {
            byte[] bytes = MediaData.Bytes(media);
            (int, int) content = (Hash(bytes), bytes.Length);
            if (!_byContent.TryGetValue(content, out List<StandInObject>? same))
                _byContent[content] = same = new List<StandInObject>(1);
            same.Add(media);
        }

        /// <summary>The hash of the bytes of `data`, made once per array.</summary>
        private static int Hash(byte[] data)
        {
            if (s_hashes.TryGetValue(data, out object? kept))
                return (int)kept;
            var hash = new HashCode();
            hash.AddBytes(data);
            int made = hash.ToHashCode();
            s_hashes.AddOrUpdate(data, made);
            return made;
        }
    }
}
