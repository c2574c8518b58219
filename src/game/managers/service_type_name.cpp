/*
 * Demangles a type's name through the C++ ABI and keeps what follows the last "::".
 */
#include "game/managers/service_type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Assets::Scripts::Managers {

std::string BareTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer has to be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  // When demangling fails, the mangled name is used as it is.
  std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
  // Services are plain classes, so the last "::" separates the namespace.
  auto cut = full.rfind("::");
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Assets::Scripts::Managers
