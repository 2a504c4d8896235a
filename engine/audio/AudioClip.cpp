/*
 * Makes sound clips, either from files or from samples built in code. Load turns a name into a
 * path in the audio folder and passes it to LoadFile, which reads only the file's format and
 * length and keeps the clip in a cache for later calls. FromSamples bypasses the cache, so each
 * successful call makes a new clip with a new id.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RelativePath.h"

#include <atomic>
#include <filesystem>
#include <map>

namespace engine
{
namespace
{
// Ids start at 1 and are never reused; the atomic counter keeps them distinct even when clips are
// made on several threads.
uint64_t NextId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Clips stay loaded for the life of the process: a game has a few dozen.
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}
} // namespace

AudioClip::AudioClip(std::string name, std::string path, std::vector<float> samples, int channels,
                     int frequency, int64_t frames)
    : m_Name(std::move(name)), m_Path(std::move(path)), m_Samples(std::move(samples)), m_Channels(channels),
      m_Frequency(frequency), m_Frames(frames), m_Id(NextId())
{
}

// Divides in double and narrows last, which keeps long clips exact: 66150 frames at 44100 Hz give
// 1.5 seconds. A frequency of 0 answers 0 instead of dividing by it.
float AudioClip::length() const
{
    return m_Frequency > 0 ? static_cast<float>(static_cast<double>(m_Frames) / m_Frequency) : 0.0f;
}

std::string AudioClip::folder()
{
    return Application::streamingAssetsPath() + "/audio";
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name)
{
    if (!RelativePath::IsPlain(name))
    {
        Log::Error("AudioClip: the sound name '" + name + "' is not a relative path inside " + folder());
        return nullptr;
    }
    // The order decides: when both files exist the WAV is taken, and if it can't be read the Ogg
    // file is not tried.
    for (const char* extension : {".wav", ".ogg"})
    {
        const std::string path = folder() + "/" + name + extension;
        if (std::filesystem::is_regular_file(path))
        {
            return LoadFile(path, name);
        }
    }
    Log::Error("AudioClip: no sound named '" + name + "' in " + folder());
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, std::string name)
{
    auto& cache = Cache();
    // The name is part of the key because a clip carries its name: one file loaded under two names
    // gives two clips. The key is built before the name is moved from below.
    const std::string key = path + "|" + name;
    if (const auto cached = cache.find(key); cached != cache.end())
    {
        return cached->second;
    }
    std::string error;
    const std::optional<AudioFileInfo> info = AudioFileInfo::Read(path, error);
    // A failure is not cached, so a later call reads the file again.
    if (!info)
    {
        Log::Error("AudioClip '" + name + "': can't read " + path + ": " + error);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared. The samples stay empty; path()
    // tells where they are.
    std::shared_ptr<const AudioClip> clip(
        new AudioClip(std::move(name), path, {}, info->channels, info->frequency, info->frames));
    cache.emplace(key, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int frequency)
{
    // Has to come before the division by the channel count below.
    if (channels <= 0 || frequency <= 0)
    {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) + " Hz is no sound");
        return nullptr;
    }
    // Counted before the samples are moved away. 88200 samples in 2 channels are 44100 frames; an
    // incomplete last frame isn't counted, so 5 samples in 2 channels make 2.
    const auto frames = static_cast<int64_t>(samples.size()) / channels;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), {}, std::move(samples), channels, frequency, frames));
}

} // namespace engine
