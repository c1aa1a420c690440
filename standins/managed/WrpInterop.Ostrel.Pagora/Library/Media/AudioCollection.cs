using System;
using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The audio of a presentation, in its item list. Every form of
    /// add_audio makes an Audio of the bytes it was given (a stream is read
    /// during the call, whatever the loading behaviour), with the content
    /// type its signature gives, appends it and returns it.
    /// </summary>
    public partial class AudioCollection
    {
        private IAudio AddAudio_000(IAudio? audio) => audio switch
        {
            Audio given => Add(given.Bytes, given.GetProperty<string>("ContentType")),
            null => throw new ArgumentNullException(nameof(audio), "The audio is missing."),
            _ => throw new ArgumentException($"The stand-in adds only audio it made itself, not a {audio.GetType().Name}.",
                                             nameof(audio)),
        };

        private IAudio AddAudio_001(Stream? stream) => Add(MediaData.Read(stream));

        private IAudio AddAudio_002(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) => Add(MediaData.Read(stream));

        private IAudio AddAudio_003(byte[]? audioData) => Add(audioData ?? throw new ArgumentNullException(nameof(audioData)));

        private Audio Add(byte[] data, string? contentType = null) =>
            Make.Add<Audio>(this, ("BinaryData", data), ("ContentType", contentType ?? MediaData.ContentType(data)));
    }
}
