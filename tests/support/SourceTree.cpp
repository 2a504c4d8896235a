/*
 * Gives tests the source root through VROOMLY_SOURCE_DIR, and a content folder that the
 * environment can redirect at run time.
 */
#include "support/SourceTree.h"

#include <cstdlib>

namespace testing_support
{

std::filesystem::path SourceDir()
{
    return std::filesystem::path(VROOMLY_SOURCE_DIR);
}

std::filesystem::path ShippedContentDir()
{
    const char* content = std::getenv("VROOMLY_CONTENT_DIR");
    return content != nullptr ? std::filesystem::path(content) : SourceDir() / "content";
}

} // namespace testing_support
