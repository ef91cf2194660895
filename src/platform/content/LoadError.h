#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content or scenario file that does not meet the contract. what() is
// "FILE:LINE:COLUMN: message", lines and columns counted from 1.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, int line, int column, std::string message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string message_;
};

}  // namespace engine
