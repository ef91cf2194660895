/*
 * Gives C++ types the readable names that registrations and error messages use.
 */
#include "platform/scene/Entity.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string readable_type_name(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer goes back through free.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : type.name();
  if (full.rfind("engine::", 0) == 0) full.erase(0, 8);
  return full;
}

}  // namespace engine
