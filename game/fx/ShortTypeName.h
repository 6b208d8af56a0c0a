#pragma once
// The class name of a type without its namespaces, for messages ("FXUIObject").
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Velmora::UI::FX {

template <class T>
std::string ShortTypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    // Only the qualifiers before any template arguments belong to the class itself.
    const std::size_t arguments = name.find('<');
    const std::size_t lastQualifier = name.rfind("::", arguments);
    if (lastQualifier != std::string::npos) {
        name.erase(0, lastQualifier + 2);
    }
    return name;
}

}  // namespace Velmora::UI::FX
