#pragma once
// Raised while a stored player record is decoded; the loader catches it, so it never leaves the file
// boundary.
#include <stdexcept>
#include <string>

class SaveFormatError : public std::runtime_error
{
public:
    explicit SaveFormatError(const std::string& message) : std::runtime_error(message) {}
};
