using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The audio of a presentation, in its item list: every form of add_audio adds one (EmbeddedMedia) and returns it.</summary>
    public partial class AudioCollection
    {
        private IAudio AddAudio_000(IAudio? audio) => EmbeddedMedia.AddCopy<Audio>(this, audio, nameof(audio), "audio", "audio");

        private IAudio AddAudio_001(Stream? stream) => EmbeddedMedia.AddRead<Audio>(this, stream);

        private IAudio AddAudio_002(Stream? stream, LoadingStreamBehavior loadingStreamBehavior) => EmbeddedMedia.AddRead<Audio>(this, stream);

        private IAudio AddAudio_003(byte[]? audioData) => EmbeddedMedia.AddBytes<Audio>(this, audioData, nameof(audioData));
    }
}
