/*
 * Checks how clips come to be: from WAV files written on the spot, from names looked up in the
 * content and from samples in memory. WriteWav puts its files in the fixture's temporary folder,
 * and the tests hand the paths to the header reader or to the clip loader. A failure is expected
 * as a null result together with a reason, either in the error string or in the log, so each
 * LogCapture is made before the call that fails.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/platform/Application.h"
#include "support/EngineTest.h"

#include <cstring>
#include <fstream>

using namespace engine;

namespace
{

// A 16-bit PCM WAV file, with an optional chunk before the samples as some writers put there.
std::string WriteWav(const std::filesystem::path& path, int channels, int frequency, int frames,
                     bool extraChunk = false)
{
    std::string bytes;
    const auto put32 = [&bytes](uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&bytes](uint16_t value) { bytes.append(reinterpret_cast<const char*>(&value), 2); };
    // Two bytes a sample: 4410 stereo frames give 17640 bytes.
    const auto dataSize = static_cast<uint32_t>(frames * channels * 2);
    bytes += "RIFF";
    // The RIFF size stays 0, so the header reader has to get by without it.
    put32(0);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(frequency));
    put32(static_cast<uint32_t>(frequency * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    if (extraChunk)
    {
        bytes += "LIST";
        // The size counts the three letters but not the pad byte; a reader that skips just 3 bytes
        // lands one short of the data chunk.
        put32(3);
        bytes += "abc";
        bytes += '\0'; // odd chunks are padded
    }
    bytes += "data";
    put32(dataSize);
    bytes.append(dataSize, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

class AudioFileTest : public testing_support::EngineTest
{
protected:
    testing_support::TempDir folder;
};

TEST_F(AudioFileTest, WavFormatAndLengthComeFromTheHeaders)
{
    struct Case
    {
        int channels;
        int frequency;
        int frames;
        bool extraChunk;
    };
    // The second case has the extra chunk, so the samples don't start at a fixed offset and the
    // reader has to walk the chunks.
    for (const Case& test : {Case{1, 22050, 11025, false}, Case{2, 44100, 4410, true}})
    {
        std::string error;
        const auto info = AudioFileInfo::Read(
            WriteWav(folder.path() / "a.wav", test.channels, test.frequency, test.frames, test.extraChunk),
            error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->channels, test.channels);
        EXPECT_EQ(info->frequency, test.frequency);
        EXPECT_EQ(info->frames, test.frames);
    }
}

TEST_F(AudioFileTest, BadFilesAreRefusedWithAReason)
{
    std::ofstream(folder.path() / "text.wav") << "hello there, not a sound";
    // The length is given because the text holds zero bytes and would otherwise end after "RIFF".
    // The data chunk comes with no format chunk before it, which is the fault this case is about.
    std::ofstream(folder.path() / "riff.wav") << std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24);
    struct Case
    {
        std::string file;
        std::string reason;
    };
    for (const Case& test :
         {Case{"missing.wav", "no such file"}, Case{"text.wav", "neither a WAV nor an Ogg Vorbis file"},
          Case{"riff.wav", "WAV data before a valid format"}})
    {
        std::string error;
        EXPECT_FALSE(AudioFileInfo::Read((folder.path() / test.file).string(), error)) << test.file;
        EXPECT_EQ(error, test.reason) << test.file;
    }
}

TEST_F(AudioFileTest, AClipFromAFileKnowsItsLengthAndIsLoadedOnce)
{
    const std::string path = WriteWav(folder.path() / "Beep.wav", 1, 22050, 5512);
    const auto clip = AudioClip::LoadFile(path, "Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Beep");
    // 5512 frames at 22050 Hz last 0.24998 s, within the tolerance of a quarter second.
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
    EXPECT_EQ(clip->path(), path);
    // Shared pointers compare by address, so this asks for the very same clip and not for an equal
    // one.
    EXPECT_EQ(AudioClip::LoadFile(path, "Beep"), clip);
}

TEST_F(AudioFileTest, AnUnreadableClipIsLoggedAndNull)
{
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadFile((folder.path() / "none.ogg").string(), "None"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'None': can't read"));
    EXPECT_FALSE(AudioClip::Load("NoSuchSoundAnywhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound named 'NoSuchSoundAnywhere'"));
}

// Clip names come from content and become file paths: one that leaves the audio folder is not opened.
TEST_F(AudioFileTest, AClipNameThatLeavesTheAudioFolderIsRefused)
{
    engine::Application::SetStreamingAssetsPath((folder.path() / "content").string());
    WriteWav(folder.path() / "outside.wav", 1, 22050, 100);
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("../../outside"));
    // The message tells this refusal apart from a sound that is merely not found, which gives null
    // as well.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "the sound name '../../outside' is not a relative path inside"));
    EXPECT_FALSE(AudioClip::Load("/etc/passwd"));
}

TEST_F(AudioFileTest, AClipFromSamples)
{
    // Samples are interleaved: 2000 values in 2 channels are 1000 frames, which last one second at
    // 1000 Hz.
    const auto clip = AudioClip::FromSamples("Made", std::vector<float>(2000, 0.5f), 2, 1000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 1000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_TRUE(clip->path().empty());
    // Clips made from samples are not shared by name: the same name twice gives two ids, unlike a
    // file loaded twice.
    EXPECT_NE(clip->id(), AudioClip::FromSamples("Made", {0.0f}, 1, 1000)->id());

    LogCapture log;
    EXPECT_FALSE(AudioClip::FromSamples("Bad", {0.0f}, 0, 1000));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'Bad': 0 channels at 1000 Hz is no sound"));
}

} // namespace
