#pragma once
// Reads one bundle from disk: "<base>/<bundle name>.json" with its "assets", plus the files it lists under
// "include" (paths relative to the including file), and builds every asset. Comments are allowed in the JSON.
// A file that can't be read (not a regular file, over 16 MiB), nests too deeply or does not parse is reported
// with its name (and position); the rest of the bundle loads.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class AssetBundleLoader
{
public:
    static std::unique_ptr<AssetBundle> Load(const std::filesystem::path& baseLocation,
                                             const std::string& bundleName);

    // Parses JSON text with comments; on failure logs "<file>: <what went wrong, with line and column>".
    static std::unique_ptr<Json> ParseFile(const std::filesystem::path& path, const std::string& displayName);
};

} // namespace engine
