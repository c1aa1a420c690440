using System;
using System.Buffers;
using System.IO;
using System.Text.Json;
using System.Text.Json.Nodes;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The JSON of a document as a Utf8JsonReader reads it: all of it at once
    /// (bytes held already), or from a stream through one buffer that is
    /// refilled as the reader goes, so that a document is never held whole.
    /// Whoever reads calls Read, Peek, Skip and Node here rather than on the
    /// reader: a refill replaces the reader in place (a new one over the
    /// buffer, in the state the old one had reached), and moves the bytes
    /// not read yet to the buffer's start, so a copy of the reader taken
    /// before a refill reads nothing sound. The buffer grows only for a token
    /// (or a value read as a node) larger than itself. The bytes between
    /// two marks (StartContent, EndContent) can be handed to a sink later,
    /// read again from the bytes held or from a stream that can seek (Replay);
    /// from any other stream they are handed to it as they pass. So a digest
    /// of them needs no copy of the document, and is taken only when asked for.
    /// </summary>
    internal sealed class DocumentInput : IDisposable
    {
        /// <summary>The buffer a stream is read through: under the size the runtime keeps apart for large objects.</summary>
        public const int BufferSize = 64 * 1024;

        private readonly Stream? _stream;
        private readonly bool _ownsStream;
        private byte[] _buffer; // rented from the shared pool when read from a stream
        private int _length; // the bytes of the buffer that hold the document
        private bool _final; // whether the buffer holds the document's end
        private long _offset; // where in the document the buffer starts
        private readonly long _streamStart = -1; // where the document starts in a stream that can seek; -1: it cannot
        private long _contentStart = -1; // where in the document the marked content starts; -1: no content is marked
        private long _contentEnd = -1; // where it ends, once read
        private ContentSink? _sink; // where the content's bytes go as they pass, from a stream that cannot seek

        /// <summary>A document held whole in `data`.</summary>
        public DocumentInput(byte[] data)
        {
            _buffer = data;
            _length = data.Length;
            _final = true;
        }

        /// <summary>
        /// The document from `stream`'s position to its end; `owned`: the
        /// stream is disposed with the input. The first bytes are read at
        /// once, so that a stream that cannot be read is refused here, as
        /// reading it whole would refuse it.
        /// </summary>
        public DocumentInput(Stream stream, bool owned)
        {
            _stream = stream;
            _ownsStream = owned;
            _buffer = ArrayPool<byte>.Shared.Rent(BufferSize);
            try
            {
                if (stream.CanSeek)
                    _streamStart = stream.Position;
                Fill();
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        /// <summary>A reader at the document's start.</summary>
        public Utf8JsonReader Start(JsonReaderOptions options) => new(_buffer.AsSpan(0, _length), _final, new JsonReaderState(options));

        /// <summary>Reads the next token, refilling the buffer as needed; false only at the document's end.</summary>
        public bool Read(ref Utf8JsonReader json)
        {
            while (!json.Read())
            {
                if (_final)
                    return false;
                Refill(ref json);
            }
            return true;
        }

        /// <summary>Reads the next token; a document that ends early is malformed.</summary>
        public JsonTokenType Next(ref Utf8JsonReader json) =>
            Read(ref json) ? json.TokenType : throw new JsonException("The document ends early.");

        /// <summary>A copy of the reader moved to the next token, `json` left where it is (the buffer refilled as needed).</summary>
        public Utf8JsonReader Peek(ref Utf8JsonReader json)
        {
            while (true)
            {
                Utf8JsonReader peek = json;
                if (peek.Read())
                    return peek;
                if (_final)
                    throw new JsonException("The document ends early.");
                Refill(ref json);
            }
        }

        /// <summary>Skips the token at `json` and, for a property name or the start of an object or array, what it holds (as Utf8JsonReader.Skip).</summary>
        public void Skip(ref Utf8JsonReader json)
        {
            if (json.TokenType == JsonTokenType.PropertyName)
                Next(ref json);
            if (json.TokenType is not (JsonTokenType.StartObject or JsonTokenType.StartArray))
                return;
            int depth = json.CurrentDepth;
            do
                Next(ref json);
            while (json.CurrentDepth > depth);
        }

        /// <summary>The value after the property name at `json`, read as a node; the reader ends on the value's last token.</summary>
        public JsonNode? Node(ref Utf8JsonReader json)
        {
            while (true)
            {
                Utf8JsonReader probe = json;
                if ((probe.Read() && probe.TrySkip()) || _final)
                    break;
                Refill(ref json);
            }
            json.Read();
            return JsonNode.Parse(ref json);
        }

        /// <summary>
        /// Marks the start of content at the token `json` stands on. Its bytes
        /// go to `sink` as they pass when they cannot be read again (Replay).
        /// </summary>
        public void StartContent(ref Utf8JsonReader json, ContentSink sink)
        {
            _contentStart = _offset + json.TokenStartIndex;
            _contentEnd = -1;
            _sink = _stream == null || _streamStart >= 0 ? null : sink;
        }

        /// <summary>Marks the end of the content at the end of the token `json` stands on.</summary>
        public void EndContent(ref Utf8JsonReader json)
        {
            Pass((int)json.BytesConsumed);
            _contentEnd = _offset + json.BytesConsumed;
            _sink = null;
        }

        /// <summary>
        /// Hands `sink` the bytes of the content marked, unless they passed to
        /// it as they were read: from the bytes held, or read again from the
        /// stream, which is left where it was.
        /// </summary>
        public void Replay(ContentSink sink)
        {
            if (_contentEnd < 0 || (_stream != null && _streamStart < 0))
                return;
            int length = checked((int)(_contentEnd - _contentStart));
            if (_stream == null)
            {
                sink.Append(_buffer.AsSpan((int)_contentStart, length));
                return;
            }
            long back = _stream.Position;
            byte[] chunk = ArrayPool<byte>.Shared.Rent(BufferSize);
            try
            {
                _stream.Position = _streamStart + _contentStart;
                for (int read; length > 0 && (read = _stream.Read(chunk, 0, Math.Min(length, chunk.Length))) > 0; length -= read)
                    sink.Append(chunk.AsSpan(0, read));
            }
            finally
            {
                ArrayPool<byte>.Shared.Return(chunk);
                _stream.Position = back;
            }
        }

        /// <summary>Hands the marked content among the first `count` bytes of the buffer to the sink.</summary>
        private void Pass(int count)
        {
            if (_sink == null)
                return;
            int from = (int)Math.Max(0, _contentStart - _offset);
            if (from < count)
                _sink.Append(_buffer.AsSpan(from, count - from));
        }

        /// <summary>Keeps the bytes `json` has not read, reads more after them, and gives `json` the bytes it now has.</summary>
        private void Refill(ref Utf8JsonReader json)
        {
            int consumed = (int)json.BytesConsumed;
            Pass(consumed);
            int kept = _length - consumed;
            if (kept == _buffer.Length)
            {
                byte[] larger = ArrayPool<byte>.Shared.Rent(checked(_buffer.Length * 2));
                _buffer.AsSpan(consumed, kept).CopyTo(larger);
                ArrayPool<byte>.Shared.Return(_buffer);
                _buffer = larger;
            }
            else
                _buffer.AsSpan(consumed, kept).CopyTo(_buffer);
            _offset += consumed;
            _length = kept;
            Fill();
            json = new Utf8JsonReader(_buffer.AsSpan(0, _length), _final, json.CurrentState);
        }

        /// <summary>
        /// Fills the rest of the buffer from the stream, however few bytes it
        /// gives a read, so that a token split over many reads is scanned
        /// again only once a buffer; notes the stream's end.
        /// </summary>
        private void Fill()
        {
            while (_length < _buffer.Length)
            {
                int read = _stream!.Read(_buffer, _length, _buffer.Length - _length);
                if (read == 0)
                {
                    _final = true;
                    return;
                }
                _length += read;
            }
        }

        public void Dispose()
        {
            if (_stream != null && _buffer.Length > 0)
                ArrayPool<byte>.Shared.Return(_buffer);
            _buffer = System.Array.Empty<byte>();
            if (_ownsStream)
                _stream!.Dispose();
        }
    }

    /// <summary>Where DocumentInput hands the bytes of the content it marks.</summary>
    internal abstract class ContentSink
    {
        public abstract void Append(ReadOnlySpan<byte> bytes);
    }
}
