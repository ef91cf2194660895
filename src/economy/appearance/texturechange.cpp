/*
 * Swaps the material on whole groups of scene objects when a button is pressed, and opens or
 * closes the panels around that choice. The clothes and the sofa have separate object lists,
 * materials and panels, but both are coloured through the one helper, Dress. No handler records
 * which colour was picked, so the renderers themselves are the only place where the choice can be
 * seen.
 */
#include "economy/appearance/texturechange.h"

#include "core/session/HUD_PopupManager.h"
#include "platform/media/Renderer.h"

namespace {

// Each listed object's renderer draws with the one material.
void Dress(const std::vector<engine::Ref<engine::SceneObject>>& objects,
           const std::shared_ptr<engine::Material>& material) {
  // Objects are dressed in list order and a missing renderer stops the loop: with three objects
  // and no renderer on the second, the first has already changed and the third keeps its old
  // material.
  for (const auto& entry : objects) {
    auto* renderer = entry->get_component<engine::Renderer>();
    if (!renderer) throw engine::MissingReference("no Renderer on " + entry->path());
    // Assigning replaces whatever materials the renderer had with a single entry. The pointer is
    // shared, so every dressed object refers to the same material object and an edit to that
    // material reaches them all.
    renderer->materials = {material};
  }
}

}  // namespace

void texturechange::yesbtn() {
  HUD_PopupManager::Instance->onhideControl();
  mainpanel->set_active(false);
}

void texturechange::nobtn() { mainpanel->set_active(false); }
void texturechange::donebtn() { colorpanel->set_active(false); }
void texturechange::white() { Dress(PlayerMaterial, ChanegMaterial); }
void texturechange::purple() { Dress(PlayerMaterial, Purple); }
void texturechange::Bluee() { Dress(PlayerMaterial, blue); }

void texturechange::sofayes() {
  HUD_PopupManager::Instance->onhideControl();
  mainsofapanel->set_active(false);
}

void texturechange::sofano() {
  HUD_PopupManager::Instance->onshowcontrol();
  mainsofapanel->set_active(false);
}

void texturechange::sofadonebtn() { sofacolorpanel->set_active(false); }
void texturechange::Sofa1() { Dress(sofamaterial, sofa1); }
void texturechange::Sofa2() { Dress(sofamaterial, sofa2); }
void texturechange::Sofa3() { Dress(sofamaterial, sofa3); }

// The quoted names are registered separately from the C++ identifiers. A member can be renamed in
// code while its string stays, but a changed string changes the name the engine knows it by.
template <>
const engine::Registered engine::Registration<texturechange>::registered =
    engine::register_component<texturechange>("texturechange")
        .field("ChanegMaterial", &texturechange::ChanegMaterial)
        .field("blue", &texturechange::blue)
        .field("Purple", &texturechange::Purple)
        .field("PlayerMaterial", &texturechange::PlayerMaterial)
        .field("colorpanel", &texturechange::colorpanel)
        .field("mainpanel", &texturechange::mainpanel)
        .field("hudmanager", &texturechange::hudmanager)
        .field("sofa1", &texturechange::sofa1)
        .field("sofa2", &texturechange::sofa2)
        .field("sofa3", &texturechange::sofa3)
        .field("sofamaterial", &texturechange::sofamaterial)
        .field("mainsofapanel", &texturechange::mainsofapanel)
        .field("sofacolorpanel", &texturechange::sofacolorpanel)
        .method("yesbtn", &texturechange::yesbtn)
        .method("nobtn", &texturechange::nobtn)
        .method("donebtn", &texturechange::donebtn)
        .method("white", &texturechange::white)
        .method("purple", &texturechange::purple)
        .method("Bluee", &texturechange::Bluee)
        .method("sofayes", &texturechange::sofayes)
        .method("sofano", &texturechange::sofano)
        .method("sofadonebtn", &texturechange::sofadonebtn)
        .method("Sofa1", &texturechange::Sofa1)
        .method("Sofa2", &texturechange::Sofa2)
        .method("Sofa3", &texturechange::Sofa3);
