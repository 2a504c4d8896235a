/*
 * Splits the path at its slashes and compares whole parts, so "a..b" passes while "a/../b" does
 * not.
 */
#include "engine/platform/RelativePath.h"

namespace engine
{

bool RelativePath::IsPlain(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
    {
        return false;
    }
    size_t start = 0;
    // start may equal the size: after "a/" one more turn finds the empty last part and refuses the
    // path.
    while (start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..")
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace engine
