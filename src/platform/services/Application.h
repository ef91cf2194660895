#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

enum class RuntimePlatform { Headless, Android, IPhone };

// The application's ties to the device: the platform it runs on and the system browser.
// Headless, an address handed to the browser is only recorded and emitted as the timeline
// event "opened" {address}; nothing is run, no shell, no process, however the address reads.
class Application : public EngineService {
 public:
  explicit Application(Engine& engine);

  RuntimePlatform platform() const { return RuntimePlatform::Headless; }
  std::string_view platform_name() const { return "Headless"; }
  bool is_mobile() const { return false; }

  // An empty address is refused with a warning, as the browser would do nothing with it.
  void open_url(std::string address);
  // Every address opened, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  int opened_count(std::string_view address) const;

 private:
  Engine& engine_;
  std::vector<std::string> opened_;
  std::map<std::string, int, std::less<>> opened_counts_;
};

}  // namespace engine
