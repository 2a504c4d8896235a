/*
 * Builds the two clip lists from a JSON file in the clip folder. The text is read, checked for
 * nesting depth, parsed, and then each array of names is turned into loaded clips. A fault in the
 * file's structure gives null, while a single bad entry is only left out.
 */
#include "game/audio/AudioContainer.h"

#include "engine/core/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonDepth.h"

#include <nlohmann/json.hpp>

namespace
{
// Fails only when the array is missing. Skipped entries leave no gap, so positions can shift: "a",
// 5, "b" puts b at index 1 if both clips load.
bool ReadNames(const nlohmann::json& list, const char* member,
               std::vector<std::shared_ptr<const engine::AudioClip>>& out)
{
    const auto found = list.find(member);
    if (found == list.end() || !found->is_array())
    {
        engine::Log::Error(std::string("AudioContainer: the list has no array '") + member + "'");
        return false;
    }
    for (const nlohmann::json& name : *found)
    {
        if (!name.is_string())
        {
            engine::Log::Error(std::string("AudioContainer: '") + member + "' holds " + name.dump() +
                               ", not a clip name");
            continue;
        }
        if (auto clip = engine::AudioClip::Load(name.get<std::string>()))
        {
            out.push_back(std::move(clip));
        }
    }
    return true;
}
} // namespace

std::shared_ptr<AudioContainer> AudioContainer::LoadFromContent()
{
    const std::string path = engine::AudioClip::folder() + "/" + fileName;
    std::string error;
    const std::optional<std::string> text = engine::FileReader::ReadRegular(path, error);
    // The depth is checked before parsing, so text nested too deeply never reaches the parser.
    // Whichever step fails has its reason logged from `error`.
    if (!text || !engine::JsonDepth::Within(*text, false, error))
    {
        engine::Log::Error("AudioContainer: can't read the list of clips " + path + ": " + error);
        return nullptr;
    }
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.is_object())
    {
        engine::Log::Error("AudioContainer: can't read the list of clips " + path);
        return nullptr;
    }
    auto container = std::make_shared<AudioContainer>();
    // Both arrays are required, though either may be empty. A container filled halfway is released
    // on return.
    if (!ReadNames(list, "audioUI", container->audioUI) ||
        !ReadNames(list, "audioGame", container->audioGame))
    {
        return nullptr;
    }
    return container;
}
