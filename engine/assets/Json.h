#pragma once
// The JSON type of content files: ordered, so members keep the order a designer wrote them in.
#include <nlohmann/json.hpp>

namespace engine
{
using Json = nlohmann::ordered_json;
} // namespace engine
