#include <exception>
#include <iostream>

#include "Commands.h"

int main(int argc, char** argv) {
  try {
    return app::run_command_line(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "missiontown: internal fault: " << e.what() << '\n';
    return app::kInternalFault;
  }
}
