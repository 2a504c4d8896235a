#pragma once
// The one test of what counts as a web address here: an http or https scheme (any case) and something after
// it.
#include <string_view>

namespace engine
{

class WebAddress
{
public:
    static bool IsHttpOrHttps(std::string_view url);
};

} // namespace engine
