#pragma once

#include <memory>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The garage's paint panels: one texture panel per vehicle 0-5, and the body material of each
// vehicle, whose texture the panel's buttons change (for the run; nothing is stored).
class bussestexturechange : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> bus1pnael;
  engine::Ref<engine::SceneObject> bus2pnael;
  engine::Ref<engine::SceneObject> bus3pnael;
  engine::Ref<engine::SceneObject> bus4pnael;
  engine::Ref<engine::SceneObject> bus5pnael;
  engine::Ref<engine::SceneObject> bus6pnael;
  std::shared_ptr<engine::Material> mymat1;
  std::shared_ptr<engine::Material> mymat2;
  std::shared_ptr<engine::Material> mymat3;
  std::shared_ptr<engine::Material> mymat4;
  std::shared_ptr<engine::Material> mymat5;
  std::shared_ptr<engine::Material> mymat6;

  void panelon();
  void bus1textchange(std::shared_ptr<engine::Texture> txt);
  void backk(engine::Ref<engine::SceneObject> panel);
};
