#pragma once
// A copy of the source tree's content folder in a temporary folder, for tests that change content the way a
// designer would: edit a bundle file's JSON, add a file.
#include "engine/assets/Json.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support
{

class ContentCopy
{
public:
    ContentCopy();

    // The content folder (what --content or VROOMLY_CONTENT_DIR names).
    const std::filesystem::path& path() const { return m_Folder; }
    // A file of the platform's bundles, e.g. "themes/default.json".
    std::filesystem::path Bundle(const std::string& file) const;
    // Reads a bundle file (comments allowed), lets `change` edit it and writes it back.
    void Edit(const std::string& file, const std::function<void(engine::Json&)>& change) const;
    void Write(const std::string& file, const std::string& text) const;

private:
    TempDir m_Temp;
    std::filesystem::path m_Folder;
};

} // namespace testing_support
