// A second C++ type under each kind of name the game registers, linked into a runner that must
// refuse to start.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace duplicate {

class LevelManager : public engine::Component {};

enum class PlayerState : std::int32_t { onFoot = 0 };

struct Objectives {
  using engine_record = void;
  std::string ObjectiveName;
};

}  // namespace duplicate

template <>
const engine::Registered engine::Registration<duplicate::LevelManager>::registered =
    engine::register_component<duplicate::LevelManager>("LevelManager");

template <>
const engine::Registered engine::Registration<duplicate::PlayerState>::registered =
    engine::register_enum<duplicate::PlayerState>("PlayerState", {{"onFoot", 0}});

template <>
const engine::Registered engine::Registration<duplicate::Objectives>::registered =
    engine::register_record<duplicate::Objectives>("Objectives")
        .field("ObjectiveName", &duplicate::Objectives::ObjectiveName);
