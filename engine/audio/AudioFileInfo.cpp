/*
 * Loads the whole file into memory, picks a parser by the first four bytes and returns the format
 * and frame count, or nothing with the reason in `error`. The WAV parser walks the chunks until it
 * meets the samples; the Ogg parser looks for the identification header from the front and for the
 * last page from the back. Both read their numbers through ReadLittle, which checks no bounds, so
 * a caller has to make sure of the range first.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine
{
namespace
{
using Bytes = std::vector<unsigned char>;

// Goes from the last byte to the first, so the first ends up lowest: 44 AC 00 00 gives 0xAC44,
// which is 44100. `count` must not exceed 4, the bytes the result can hold.
uint32_t ReadLittle(const Bytes& bytes, size_t offset, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        value = (value << 8) | bytes[offset + static_cast<size_t>(i)];
    }
    return value;
}

bool HasTag(const Bytes& bytes, size_t offset, std::string_view tag)
{
    // The length is tested first, so a tag that would run past the end is no match and memcmp
    // stays inside the buffer.
    return offset + tag.size() <= bytes.size() &&
           std::memcmp(bytes.data() + offset, tag.data(), tag.size()) == 0;
}

std::optional<AudioFileInfo> ReadWav(const Bytes& bytes, std::string& error)
{
    if (!HasTag(bytes, 8, "WAVE"))
    {
        error = "a RIFF file without WAVE data";
        return std::nullopt;
    }
    AudioFileInfo info;
    int bytesPerFrame = 0;
    for (size_t chunk = 12; chunk + 8 <= bytes.size();)
    {
        const uint32_t size = ReadLittle(bytes, chunk + 4, 4);
        const size_t body = chunk + 8;
        // A format chunk cut short is passed over; the zeros left in place then make the data
        // chunk report an error.
        if (HasTag(bytes, chunk, "fmt ") && body + 16 <= bytes.size())
        {
            info.channels = static_cast<int>(ReadLittle(bytes, body + 2, 2));
            info.frequency = static_cast<int>(ReadLittle(bytes, body + 4, 4));
            bytesPerFrame = static_cast<int>(ReadLittle(bytes, body + 12, 2));
        }
        else if (HasTag(bytes, chunk, "data"))
        {
            // Besides catching a missing format, this keeps the division below from dividing by
            // zero.
            if (bytesPerFrame <= 0 || info.channels <= 0 || info.frequency <= 0)
            {
                error = "WAV data before a valid format";
                return std::nullopt;
            }
            // A writer that could not seek back leaves the size open; the file's end is the data's end.
            const size_t available = bytes.size() - body;
            // 176400 bytes at 4 bytes per frame are 44100 frames; an incomplete last frame is
            // dropped.
            info.frames = static_cast<int64_t>(std::min<size_t>(size, available)) / bytesPerFrame;
            return info;
        }
        // Chunks start at even distances, so an odd size has a padding byte after it: a body at 20
        // with size 5 leads to 26, not 25.
        chunk = body + size + (size & 1u);
    }
    error = "a WAV file without sample data";
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadOgg(const Bytes& bytes, std::string& error)
{
    AudioFileInfo info;
    const std::string_view identification("\x01vorbis", 7);
    // The 9 bytes beyond the tag are the version (4), the channel count (1) and the rate (4), so a
    // match guarantees that the reads below fit.
    for (size_t offset = 0; offset + identification.size() + 9 <= bytes.size(); ++offset)
    {
        if (HasTag(bytes, offset, identification))
        {
            const size_t fields = offset + identification.size() + 4; // after the version
            info.channels = bytes[fields];
            info.frequency = static_cast<int>(ReadLittle(bytes, fields + 1, 4));
            break;
        }
    }
    if (info.channels <= 0 || info.frequency <= 0)
    {
        error = "an Ogg file without a Vorbis stream";
        return std::nullopt;
    }
    // The last page's granule position is the number of frames in the stream.
    for (size_t page = bytes.size() >= 27 ? bytes.size() - 27 : 0; page > 0; --page)
    {
        // The search starts at the last place where a 27-byte page header fits and goes backwards,
        // so the first hit is the last page.
        if (HasTag(bytes, page, "OggS"))
        {
            const uint64_t granule = ReadLittle(bytes, page + 6, 4) |
                                     (static_cast<uint64_t>(ReadLittle(bytes, page + 10, 4)) << 32);
            // All ones mark a page on which no packet ends; it has no position, so the search goes
            // on to the page before.
            if (granule != UINT64_MAX)
            {
                info.frames = static_cast<int64_t>(granule);
                return info;
            }
        }
    }
    error = "an Ogg file without a final page";
    return std::nullopt;
}
} // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "no such file";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (HasTag(bytes, 0, "RIFF"))
    {
        return ReadWav(bytes, error);
    }
    if (HasTag(bytes, 0, "OggS"))
    {
        return ReadOgg(bytes, error);
    }
    error = "neither a WAV nor an Ogg Vorbis file";
    return std::nullopt;
}

} // namespace engine
