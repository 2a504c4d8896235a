#pragma once
// Where the tests find the repository's own files (the shipped content, the fixtures).
#include <filesystem>

namespace testing_support
{

// The repository's root folder.
std::filesystem::path SourceDir();
// The shipped content folder: VROOMLY_CONTENT_DIR when set, else the repository's content/.
std::filesystem::path ShippedContentDir();

} // namespace testing_support
