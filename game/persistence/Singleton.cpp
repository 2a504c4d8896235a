/*
 * Turns a type's runtime name into a short object name, falling back to the raw name if demangling
 * fails.
 */
#include "game/persistence/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string SingletonObjectName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces and enclosing classes, but never look inside template arguments.
    const size_t arguments = name.find('<');
    // For "game::Pool<ns::Item>" the search runs backwards from the '<' and yields
    // "Pool<ns::Item>".
    const size_t qualifier = name.rfind("::", arguments);
    return qualifier == std::string::npos ? name : name.substr(qualifier + 2);
}
