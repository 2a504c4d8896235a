#pragma once
// Names from content that become file paths (bundle names, includes, pictures, sound clips) must stay inside
// the content folder.
#include <string_view>

namespace engine
{

class RelativePath
{
public:
    // Relative, with no "..", "." or empty parts, no backslash and no drive colon.
    static bool IsPlain(std::string_view path);
};

} // namespace engine
