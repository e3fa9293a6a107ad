#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tolk {

// What kind of failure an operation of the analyzer's core met. The window
// that shows the message decides its caption and icon from the kind and
// from what the user was doing.
enum class ErrorKind {
  CannotOpen,   // a file could not be opened, read or put in place
  NotWave,      // a file without the chunks of a wave file
  Unsupported,  // a file in a format or with values the operation cannot take
  Refused,      // the request does not fit the material (times, sizes, channels)
  WriteFailed,  // the bytes of a file could not all be written
  NoMemory,     // the memory for the operation could not be had
};

// A failure with the message the user sees.
struct Error {
  std::string message;
  ErrorKind kind;

  bool operator==(const Error&) const = default;
};

// The value of an operation, or the reason it failed.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  const T& value() const { return std::get<0>(state_); }
  T& value() { return std::get<0>(state_); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Messages more than one part of the core gives.
namespace file_messages {
inline constexpr const char* kCannotOpenFile = "Cannot Open File";
inline constexpr const char* kErrorWritingFile = "Error Writing File";
}  // namespace file_messages

}  // namespace tolk
