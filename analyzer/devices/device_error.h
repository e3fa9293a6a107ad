#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tolk {

namespace device_messages {
inline constexpr const char* kCannotOpenAudioDevice = "Cannot Open Audio Device";
inline constexpr const char* kNotEnoughMemory = "Not enough memory";
}  // namespace device_messages

// A failure of a sound device: the text of the box the window shows
// ("Cannot Open Audio Device", "Not enough memory") and what exactly went
// wrong, in words a user can act on.
struct DeviceError {
  std::string message;
  std::string detail;

  // The message and, when there is one, the detail after a colon.
  std::string text() const { return detail.empty() ? message : message + ": " + detail; }
  bool operator==(const DeviceError&) const = default;
};

// The value of a device operation, or the reason it failed.
template <class T>
class DeviceResult {
 public:
  DeviceResult(T value) : state_(std::move(value)) {}
  DeviceResult(DeviceError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  const DeviceError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, DeviceError> state_;
};

// The result of an operation that gives nothing back but may fail.
using DeviceStatus = DeviceResult<std::monostate>;
inline DeviceStatus deviceOk() {
  return std::monostate{};
}

}  // namespace tolk
