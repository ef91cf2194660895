#pragma once

#include <memory>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// Holds a mesh for the designer; nothing reads it.
class MeshSize : public engine::Component {
 public:
  std::shared_ptr<engine::Mesh> meshFilter;
};
