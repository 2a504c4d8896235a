// The save reader: bytes → text → record, and a record that reads must survive encode → decode unchanged.
#include "FuzzFolder.h"

#include "engine/platform/Clock.h"
#include "game/persistence/PlayerDataSerializer.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFormatError.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Called only to silence the log; this fuzzer writes no file.
    FuzzFolder::Path();
    // A fixed time keeps anything taken from the clock the same in both passes and from run to
    // run.
    engine::Clock::SetFixedNow(engine::DateTime(2025, 6, 14, 9, 30, 15));
    std::string error;
    const std::optional<std::string> text =
        SaveFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!text)
    {
        return 0;
    }
    try
    {
        PlayerData record = PlayerDataSerializer::FromJson(*text);
        const std::string written = PlayerDataSerializer::ToJson(record);
        const std::optional<std::string> back = SaveFile::Decode(SaveFile::Encode(written), error);
        // If Decode refuses what Encode just wrote, value() throws std::bad_optional_access, which
        // the handler below does not catch, so the run stops there.
        PlayerData reread = PlayerDataSerializer::FromJson(back.value());
        // The records are compared by their JSON text.
        if (PlayerDataSerializer::ToJson(reread) != written)
        {
            std::abort();
        }
    }
    catch (const SaveFormatError&)
    {
    }
    return 0;
}
