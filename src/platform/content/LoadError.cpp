/*
 * Formats the position and message into the what() text and keeps the parts for separate access.
 */
#include "platform/content/LoadError.h"

namespace engine {

// The base class is initialized first, so the strings are joined before the members move them
// away.
LoadError::LoadError(std::string file, int line, int column, std::string message)
    : std::runtime_error(file + ':' + std::to_string(line) + ':' + std::to_string(column) + ": " +
                         message),
      file_(std::move(file)),
      line_(line),
      column_(column),
      message_(std::move(message)) {}

}  // namespace engine
