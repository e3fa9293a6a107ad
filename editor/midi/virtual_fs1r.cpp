/*
 * Stands in for an FS1R that receives MIDI output. Each message is logged with the clock's time,
 * then sorted as a bulk dump, a parameter change or anything else. A dump may arrive in pieces:
 * pieces are collected from one that starts F0 43 00 5E until a piece ends in F7. The joined bytes
 * are then checked against the dump layout and kept with their list of problems. One mutex guards
 * all state, and the accessors return copies.
 */
#include "editor/midi/virtual_fs1r.h"

#include <algorithm>
#include <array>

#include "editor/model/sysex_codec.h"

namespace fseq {

namespace {

// A bulk dump starts F0 43 00 5E; the byte count field after it varies (the
// instrument's own dumps and the editor's differ), the address is fixed.
constexpr std::array<std::uint8_t, 4> kDumpStart{0xF0, 0x43, 0x00, 0x5E};
constexpr std::array<std::uint8_t, 3> kFseqAddress{0x60, 0x00, 0x00};
constexpr std::uint8_t kSysExEnd = 0xF7;
// F0 43 1n 5E, three address bytes, value high and low, then F7.
constexpr std::size_t kParameterChangeSize = 10;

bool startsDump(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kDumpStart.size() &&
         std::equal(kDumpStart.begin(), kDumpStart.end(), bytes.begin());
}

bool isParameterChange(std::span<const std::uint8_t> bytes) {
  // The low nibble of the third byte may be anything; only its high nibble must be 1.
  return bytes.size() == kParameterChangeSize && bytes[0] == 0xF0 && bytes[1] == 0x43 &&
         (bytes[2] & 0xF0) == 0x10 && bytes[3] == 0x5E && bytes.back() == kSysExEnd;
}

std::vector<std::string> dumpProblems(const std::vector<std::uint8_t>& bytes, int& frameCount) {
  std::vector<std::string> problems;
  // Below this size the address and frame count code could lie past the end, so nothing more is
  // checked.
  if (bytes.size() < kHeaderBlockSize + 2) return {"shorter than a header"};
  if (!std::equal(kFseqAddress.begin(), kFseqAddress.end(), bytes.begin() + dump_header::kAddress))
    problems.push_back("address is not 60 00 00");
  const std::uint8_t code = bytes[dump_header::kFrameCountCode];
  // Codes 0 to 3 give 128, 256, 384 or 512 frames; 0 marks a bad code.
  frameCount = code <= 3 ? (code + 1) * 128 : 0;
  if (frameCount == 0) problems.push_back("frame count code above 3");
  // For 128 frames this is 41 + 6400 + 2 = 6443; with a bad code it is 43.
  const std::size_t expected = kHeaderBlockSize + kFrameSize * std::size_t(frameCount) + 2;
  if (bytes.size() != expected) {
    problems.push_back(std::to_string(bytes.size()) + " bytes instead of " +
                       std::to_string(expected));
    // A wrong length ends the checks here, since the frame span below would no longer fit the
    // bytes.
    return problems;
  }
  if (bytes.back() != kSysExEnd) problems.push_back("does not end with F7");
  // Leaves out the leading F0 and the trailing F7, the only bytes allowed above 7F.
  const auto data = std::span(bytes).subspan(1, bytes.size() - 2);
  if (std::any_of(data.begin(), data.end(), [](std::uint8_t b) { return b > 0x7F; }))
    problems.push_back("a data byte above 7F");
  const auto header = std::span(bytes).first(kHeaderBlockSize);
  const auto frames = std::span(bytes).subspan(kHeaderBlockSize, kFrameSize * frameCount);
  // The checksum byte sits just before F7.
  if (dumpChecksum(header, frames) != bytes[bytes.size() - 2])
    problems.push_back("checksum does not match");
  return problems;
}

}  // namespace

void VirtualFs1r::receive(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  // Every piece is logged before it is sorted, dump pieces included.
  received_.push_back({clock_.nowMs(), {bytes.begin(), bytes.end()}});
  // A dump start that arrives while a dump is being collected is simply appended to it.
  if (!inDump_ && startsDump(bytes)) {
    inDump_ = true;
    collecting_.clear();
  }
  if (inDump_) {
    collecting_.insert(collecting_.end(), bytes.begin(), bytes.end());
    // Only a piece whose last byte is F7 closes the dump; an empty piece adds nothing.
    if (!bytes.empty() && bytes.back() == kSysExEnd) finishDump();
  } else if (isParameterChange(bytes)) {
    // The value joins the high and low seven-bit bytes, e.g. 07 68 gives 7 × 128 + 104 = 1000.
    changes_.push_back(
        {{bytes[4], bytes[5], bytes[6]}, bytes[7] * 128 + bytes[8], {bytes.begin(), bytes.end()}});
  } else {
    others_.emplace_back(bytes.begin(), bytes.end());
  }
}

// Runs from receive with the mutex already held.
void VirtualFs1r::finishDump() {
  Dump dump;
  dump.problems = dumpProblems(collecting_, dump.frameCount);
  dump.bytes = std::move(collecting_);
  dumps_.push_back(std::move(dump));
  // Clears the moved-from buffer so the next dump starts from a known empty state.
  collecting_.clear();
  inDump_ = false;
}

std::vector<VirtualFs1r::Received> VirtualFs1r::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<VirtualFs1r::Dump> VirtualFs1r::dumps() const {
  std::lock_guard lock(mutex_);
  return dumps_;
}

std::vector<VirtualFs1r::ParameterChange> VirtualFs1r::parameterChanges() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

std::vector<std::vector<std::uint8_t>> VirtualFs1r::otherMessages() const {
  std::lock_guard lock(mutex_);
  return others_;
}

}  // namespace fseq
