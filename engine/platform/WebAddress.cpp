/*
 * Splits an address at its first "://" and compares the part before it, letter by letter in lower
 * case, with the two accepted schemes.
 */
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine
{

bool WebAddress::IsHttpOrHttps(std::string_view url)
{
    const auto separator = url.find("://");
    if (separator == std::string_view::npos || url.size() == separator + 3)
    {
        return false;
    }
    const auto sameLetters = [](std::string_view a, std::string_view b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
    };
    const std::string_view scheme = url.substr(0, separator);
    return sameLetters(scheme, "http") || sameLetters(scheme, "https");
}

} // namespace engine
