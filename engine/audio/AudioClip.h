#pragma once
// A sound asset: its name, length and format, and where its samples come from (a WAV or Ogg Vorbis
// file, or samples made in code). Clips never change once made and are shared by every source playing them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class AudioClip
{
public:
    // "<content>/audio/<name>.wav", else ".ogg". The same name answers the same clip; null (logged) when
    // no such file can be read.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // A clip of the given name from any file; null (logged) when it is not a readable WAV or Ogg Vorbis file.
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, std::string name);
    // Interleaved samples in [-1, 1].
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int frequency);
    // The folder Load reads: the content folder's audio/.
    static std::string folder();

    const std::string& name() const { return m_Name; }
    // Seconds.
    float length() const;
    int frequency() const { return m_Frequency; }
    int channels() const { return m_Channels; }
    int64_t frames() const { return m_Frames; }
    // The file the samples are in; empty for a clip made from samples.
    const std::string& path() const { return m_Path; }
    const std::vector<float>& samples() const { return m_Samples; }
    // Unique for the life of the process, so backends can key their decoded data by it.
    uint64_t id() const { return m_Id; }

private:
    AudioClip(std::string name, std::string path, std::vector<float> samples, int channels, int frequency,
              int64_t frames);

    std::string m_Name;
    std::string m_Path;
    std::vector<float> m_Samples;
    int m_Channels;
    int m_Frequency;
    int64_t m_Frames;
    uint64_t m_Id;
};

} // namespace engine
