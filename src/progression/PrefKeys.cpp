/*
 * Appends the index in unpadded decimal: "Truck" and 12 give "Truck12".
 */
#include "progression/PrefKeys.h"

namespace pref {

std::string composed_key(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

}  // namespace pref
