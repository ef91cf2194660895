/*
 * Stores the model's part objects and material lists and, at start, looks up four of the parts by
 * path. FindPart searches the model first and the scene second, and writes the result into the
 * reference it is given. The other parts and the materials stay as they were set through the
 * registered fields.
 */
#include "economy/appearance/BWomanMaterialsList.h"

#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

// The part at `path` of this model, hidden or not; else the first shown one anywhere in the
// scene; else the designer's own choice stays.
void FindPart(engine::Component& list, engine::Ref<engine::SceneObject>& part,
              std::string_view path) {
  // The model's own part has to be tried first: with several characters in a scene, a search of
  // the whole scene could return the body of another one.
  engine::SceneObject* found = list.object().find(path);
  if (!found) found = list.object().scene()->find_relative(path);
  if (found) {
    // A part that is found replaces whatever reference was set before, so a designer's choice
    // counts just when both searches fail.
    part = found;
  } else {
    // The warning names the path sought and the object that lacks it, and start goes on with the
    // next part.
    list.engine().log().warning("BWomanMaterialsList: no " + std::string(path) + " found for " +
                                list.object().path());
  }
}

}  // namespace

// The paths are fixed, so renaming Geo or one of these four children in the model sends the lookup
// to the scene search.
void BWomanMaterialsList::start() {
  FindPart(*this, BodyObject, "Geo/Body");
  FindPart(*this, LegsObject, "Geo/Legs");
  FindPart(*this, shoesObject, "Geo/Shoes");
  FindPart(*this, eyes_Object, "Geo/Eyes");
}

template <>
const engine::Registered engine::Registration<BWomanMaterialsList>::registered =
    engine::register_component<BWomanMaterialsList>("BWomanMaterialsList")
        .field("faceType", &BWomanMaterialsList::faceType)
        .field("BodyObject", &BWomanMaterialsList::BodyObject)
        .field("LegsObject", &BWomanMaterialsList::LegsObject)
        .field("TopObjects", &BWomanMaterialsList::TopObjects)
        .field("BottomObjects", &BWomanMaterialsList::BottomObjects)
        .field("hairMainObjects", &BWomanMaterialsList::hairMainObjects)
        .field("shoesObject", &BWomanMaterialsList::shoesObject)
        .field("eyes_Object", &BWomanMaterialsList::eyes_Object)
        .field("eyeColors", &BWomanMaterialsList::eyeColors)
        .field("body_Materials", &BWomanMaterialsList::body_Materials)
        .field("face_Materials", &BWomanMaterialsList::face_Materials)
        .field("JacketMaterials", &BWomanMaterialsList::JacketMaterials)
        .field("ShirtMaterials", &BWomanMaterialsList::ShirtMaterials)
        .field("SkirtMaterials", &BWomanMaterialsList::SkirtMaterials)
        .field("PantsMaterials", &BWomanMaterialsList::PantsMaterials)
        .field("ShoesMaterials", &BWomanMaterialsList::ShoesMaterials)
        .field("hairA_Materials", &BWomanMaterialsList::hairA_Materials)
        .field("hairA_FadeMaterials", &BWomanMaterialsList::hairA_FadeMaterials)
        .field("hairB_Materials", &BWomanMaterialsList::hairB_Materials)
        .field("hairB_FadeMaterials", &BWomanMaterialsList::hairB_FadeMaterials)
        .field("hairC_Materials", &BWomanMaterialsList::hairC_Materials)
        .field("hairC_FadeMaterials", &BWomanMaterialsList::hairC_FadeMaterials)
        .field("hairD_Materials", &BWomanMaterialsList::hairD_Materials)
        .field("hairD_FadeMaterials", &BWomanMaterialsList::hairD_FadeMaterials);
