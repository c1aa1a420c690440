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
    /// (or a value read as a node) larger than itself, and a stream is asked
    /// for at most BufferSize bytes a read, however large the buffer grew.
    /// The bytes of a value marked (Mark, Unmark) are handed to a sink as
    /// they pass: the very bytes the reader parsed, whatever the source,
    /// never read a second time. So a digest of them needs no copy of the
    /// document, and a stream that gives other bytes when read again cannot
    /// make it cover bytes that were not parsed. Places in the document
    /// (_offset, _marked) are counted in 64 bits and only places in the
    /// buffer are ints, so a document over 2 GiB reads from a file or a
    /// stream as any other: no count of the whole is an int.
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
        private long _marked; // where in the document the marked bytes not handed over yet start
        private ContentSink? _sink; // where the marked bytes go as they pass; null: nothing is marked
        private JsonReaderState _startState; // the reader's state at the buffer's start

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
                Fill();
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        /// <summary>A reader at the document's start.</summary>
        public Utf8JsonReader Start(JsonReaderOptions options)
        {
            _startState = new JsonReaderState(options);
            return new(_buffer.AsSpan(0, _length), _final, _startState);
        }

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

        /// <summary>What is wrong with a text that is no valid UTF-8, or escapes half a surrogate pair.</summary>
        public const string BadText = "a text is no valid UTF-8 or UTF-16";

        /// <summary>What is wrong with an object that has a member twice, which a node read whole refuses.</summary>
        public const string MemberTwice = "an object has a member twice";

        /// <summary>The text of the string or property name at `json`; one that is no valid text is damage at `where`.</summary>
        public static string Text(ref Utf8JsonReader json, string? where)
        {
            try
            {
                return json.GetString()!;
            }
            catch (InvalidOperationException)
            {
                throw DocumentFile.Corrupt(BadText, where);
            }
        }

        /// <summary>
        /// The value after the property name at `json`, read as a node, at
        /// `where` in the document; the reader ends on the value's last token.
        /// Its names and texts are checked at once: a node reads them only when
        /// asked, and meets a member given twice only then.
        /// </summary>
        public JsonNode? Node(ref Utf8JsonReader json, string where)
        {
            while (true)
            {
                Utf8JsonReader probe = json;
                if ((probe.Read() && probe.TrySkip()) || _final)
                    break;
                Refill(ref json);
            }
            json.Read();
            JsonNode? node = JsonNode.Parse(ref json);
            try
            {
                CheckTexts(node);
            }
            catch (InvalidOperationException)
            {
                throw DocumentFile.Corrupt(BadText, where);
            }
            catch (ArgumentException)
            {
                throw DocumentFile.Corrupt(MemberTwice, where);
            }
            return node;
        }

        /// <summary>Reads every name and text the node holds, so that one that is no valid text throws (InvalidOperationException), and a member given twice too (ArgumentException).</summary>
        private static void CheckTexts(JsonNode? node)
        {
            switch (node)
            {
                case JsonObject members:
                    foreach ((string _, JsonNode? value) in members)
                        CheckTexts(value);
                    break;
                case JsonArray items:
                    foreach (JsonNode? item in items)
                        CheckTexts(item);
                    break;
                case JsonValue value when value.GetValueKind() == JsonValueKind.String:
                    value.GetValue<string>();
                    break;
            }
        }

        /// <summary>
        /// The corrupt-file error of a document whose JSON the reader refused
        /// (`error`): it ends early when all of it reads as JSON that only
        /// wants more of itself, it nests too deep when the first thing wrong
        /// is an object or list opened past the reader's depth, and is
        /// malformed where the reader stopped otherwise.
        /// </summary>
        public InvalidDataException Malformed(JsonException error) => Break() switch
        {
            Breaking.EndsEarly => DocumentFile.Corrupt("the document ends early"),
            Breaking.TooDeep => DocumentFile.Corrupt($"the document nests deeper than {_startState.Options.MaxDepth} levels"),
            _ => DocumentFile.Corrupt($"the document is malformed at line {error.LineNumber + 1}, byte {error.BytePositionInLine + 1}"),
        };

        private enum Breaking
        {
            Malformed,
            EndsEarly,
            TooDeep,
        }

        /// <summary>
        /// How the JSON breaks: the bytes the buffer holds are read again from
        /// its start, in the state the reader had there (the reader that
        /// failed is in no sound state), as a part that more may follow; the
        /// reader is copied before each token, so that where it stopped is
        /// known. A document held whole is read again from its start.
        /// </summary>
        private Breaking Break()
        {
            var rest = new Utf8JsonReader(_buffer.AsSpan(0, _length), isFinalBlock: false, _startState);
            while (true)
            {
                Utf8JsonReader before = rest;
                try
                {
                    if (!rest.Read())
                        return _final ? Breaking.EndsEarly : Breaking.Malformed;
                }
                catch (JsonException)
                {
                    return OpensTooDeep(before) ? Breaking.TooDeep : Breaking.Malformed;
                }
            }
        }

        /// <summary>Whether the token after the one `json` stands on opens an object or a list that no room is left for.</summary>
        private bool OpensTooDeep(Utf8JsonReader json)
        {
            int open = json.CurrentDepth + (json.TokenType is JsonTokenType.StartObject or JsonTokenType.StartArray ? 1 : 0);
            if (open < _startState.Options.MaxDepth)
                return false;
            foreach (byte next in _buffer.AsSpan((int)json.BytesConsumed, _length - (int)json.BytesConsumed))
            {
                if (next is (byte)' ' or (byte)'\t' or (byte)'\r' or (byte)'\n' or (byte)',' or (byte)':')
                    continue;
                return next is (byte)'{' or (byte)'[';
            }
            return false;
        }

        /// <summary>
        /// Marks the value that follows the token `json` stands on (a property
        /// name): its bytes, from its first token's start, go to `sink` as they
        /// pass, until Unmark.
        /// </summary>
        public void Mark(ref Utf8JsonReader json, ContentSink sink)
        {
            Utf8JsonReader next = Peek(ref json);
            _marked = _offset + next.TokenStartIndex;
            _sink = sink;
        }

        /// <summary>Ends the mark at the end of the token `json` stands on (the marked value's last), handing over the bytes before it.</summary>
        public void Unmark(ref Utf8JsonReader json)
        {
            Pass(_offset + json.BytesConsumed);
            _sink = null;
        }

        /// <summary>Ends the mark, handing over nothing more.</summary>
        public void Drop() => _sink = null;

        /// <summary>Reads past the end of the document's value, at which `json` stands: only white space may follow it.</summary>
        public void End(ref Utf8JsonReader json)
        {
            try
            {
                if (!Read(ref json))
                    return;
            }
            catch (JsonException)
            {
            }
            throw DocumentFile.Corrupt("text follows the end of the document");
        }

        /// <summary>Hands the marked bytes before `until` (a place in the document, within the buffer) to the sink.</summary>
        private void Pass(long until)
        {
            if (_sink == null || until <= _marked)
                return;
            _sink.Append(_buffer.AsSpan((int)(_marked - _offset), (int)(until - _marked)));
            _marked = until;
        }

        /// <summary>Keeps the bytes `json` has not read, reads more after them, and gives `json` the bytes it now has.</summary>
        private void Refill(ref Utf8JsonReader json)
        {
            int consumed = (int)json.BytesConsumed;
            Pass(_offset + consumed);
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
            _startState = json.CurrentState;
            json = new Utf8JsonReader(_buffer.AsSpan(0, _length), _final, _startState);
        }

        /// <summary>
        /// Fills the rest of the buffer from the stream, however few bytes it
        /// gives a read, so that a token split over many reads is scanned
        /// again only once a buffer; asks for at most BufferSize bytes a read,
        /// so that a stream is never asked for all the room of a buffer grown
        /// for a long token; notes the stream's end.
        /// </summary>
        private void Fill()
        {
            while (_length < _buffer.Length)
            {
                int read = _stream!.Read(_buffer, _length, Math.Min(BufferSize, _buffer.Length - _length));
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
