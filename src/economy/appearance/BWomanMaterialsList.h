#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// On the character model: its part objects and, per choice value, the materials they may
// wear.
class BWomanMaterialsList : public engine::Component {
 public:
  using Materials = std::vector<std::shared_ptr<engine::Material>>;
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  Objects faceType;  // by FaceType
  engine::Ref<engine::SceneObject> BodyObject;
  engine::Ref<engine::SceneObject> LegsObject;
  Objects TopObjects;       // shirt, jacket
  Objects BottomObjects;    // skirt, pants
  Objects hairMainObjects;  // by HairType
  engine::Ref<engine::SceneObject> shoesObject;
  engine::Ref<engine::SceneObject> eyes_Object;

  Materials eyeColors;
  Materials body_Materials;
  Materials face_Materials;
  Materials JacketMaterials;
  Materials ShirtMaterials;
  Materials SkirtMaterials;
  Materials PantsMaterials;
  Materials ShoesMaterials;
  // By HairColor.
  Materials hairA_Materials;
  Materials hairA_FadeMaterials;
  Materials hairB_Materials;
  Materials hairB_FadeMaterials;
  Materials hairC_Materials;
  Materials hairC_FadeMaterials;
  Materials hairD_Materials;
  Materials hairD_FadeMaterials;

  void start();
};
