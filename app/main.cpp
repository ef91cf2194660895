#include <exception>
#include <iostream>

#include "Commands.h"
#include "platform/scene/Registry.h"

int main(int argc, char** argv) {
  // Two C++ types under one name would leave scene files to whichever the linker put first.
  if (const auto& conflicts = engine::Registry::instance().conflicts(); !conflicts.empty()) {
    for (const std::string& conflict : conflicts) std::cerr << "missiontown: " << conflict << '\n';
    return app::kInternalFault;
  }
  try {
    return app::run_command_line(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "missiontown: internal fault: " << e.what() << '\n';
    return app::kInternalFault;
  }
}
