#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"

// Entry `index` of a designer-set list, or null (with a line in the developer log) when the
// list has no such entry: a choice outside its list changes nothing.
template <class T>
const T* ListEntry(const std::vector<T>& list, int index, std::string_view what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
    return &list[static_cast<std::size_t>(index)];
  }
  engine::dev_log().warning(std::string(what) + " has no entry " + std::to_string(index));
  return nullptr;
}
