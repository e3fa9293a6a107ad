/*
 * Feeds VirtualFs1r dumps built by the editor's own LoadBuffers, along with hand-made messages,
 * and checks how it joins, checks and sorts them. A ManualClock makes receive times exact.
 */
#include "editor/midi/virtual_fs1r.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editor/midi/manual_clock.h"
#include "editor/model/sysex_codec.h"

namespace fseq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A default document cut to 128 frames gives a 6443-byte dump.
std::vector<std::uint8_t> goodDump() {
  FseqDocument document;
  document.frameCount = 128;
  Report report;
  return LoadBuffers(document, UploadMixer{}, report).bytes();
}

TEST(VirtualFs1r, JoinsADumpFromPiecesAndFindsItGood) {
  ManualClock clock;
  VirtualFs1r fs1r(clock);
  const auto dump = goodDump();
  // Splits after byte 512, so neither piece is the whole dump; the second piece, sent 150 ms
  // later, carries the F7.
  fs1r.receive(std::span(dump).first(512));
  clock.sleepMs(150);
  fs1r.receive(std::span(dump).subspan(512));
  ASSERT_EQ(fs1r.dumps().size(), 1u);
  EXPECT_THAT(fs1r.dumps()[0].problems, IsEmpty());
  EXPECT_EQ(fs1r.dumps()[0].bytes, dump);
  EXPECT_EQ(fs1r.received()[1].atMs, 150);
}

TEST(VirtualFs1r, TakesAnyByteCountFieldAndReservedBytes) {
  ManualClock clock;
  VirtualFs1r fs1r(clock);
  auto dump = goodDump();
  // The instrument's own 128-frame dumps carry 10 19; the checksum covers both.
  dump[4] = 0x10;
  dump[5] = 0x19;
  // Offset 20 lies among the reserved bytes 17 to 24.
  dump[20] = 0x05;
  // The checksum is recomputed over the 41-byte header and the 128 frames of 50 bytes, so only the
  // changed fields differ from a good dump.
  dump[dump.size() - 2] =
      dumpChecksum(std::span(dump).first(41), std::span(dump).subspan(41, 128 * 50));
  fs1r.receive(dump);
  ASSERT_EQ(fs1r.dumps().size(), 1u);
  EXPECT_THAT(fs1r.dumps()[0].problems, IsEmpty());
}

TEST(VirtualFs1r, ReportsWhatIsWrongWithADump) {
  ManualClock clock;
  const auto withChange = [](std::size_t offset, std::uint8_t value) {
    auto dump = goodDump();
    dump[offset] = value;
    return dump;
  };
  auto missingPiece = goodDump();
  // Removing 100 bytes from the middle leaves 6343 of the expected 6443.
  missingPiece.erase(missingPiece.begin() + 600, missingPiece.begin() + 700);
  const struct {
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {withChange(100, 0x12), "checksum does not match"},
      {withChange(7, 0x01), "address is not 60 00 00"},
      {withChange(36, 0x05), "frame count code above 3"},
      {missingPiece, "6343 bytes instead of 6443"},
  };
  for (const auto& c : cases) {
    // A fresh instance for each case means each check sees exactly one dump.
    VirtualFs1r fs1r(clock);
    fs1r.receive(c.bytes);
    ASSERT_EQ(fs1r.dumps().size(), 1u);
    EXPECT_THAT(fs1r.dumps()[0].problems, ::testing::Contains(c.problem));
  }
}

TEST(VirtualFs1r, RecordsParameterChangesAndKeepsOtherMessagesApart) {
  ManualClock clock;
  VirtualFs1r fs1r(clock);
  // The third byte, 10, has high nibble 1, so this is a parameter change; the note-on after it
  // fits neither kind.
  fs1r.receive(
      std::vector<std::uint8_t>{0xF0, 0x43, 0x10, 0x5E, 0x10, 0x00, 0x18, 0x07, 0x68, 0xF7});
  fs1r.receive(std::vector<std::uint8_t>{0x90, 60, 100});
  const auto changes = fs1r.parameterChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_THAT(changes[0].address, ElementsAre(0x10, 0x00, 0x18));
  EXPECT_EQ(changes[0].value, 1000);
  EXPECT_THAT(fs1r.otherMessages(), ElementsAre(std::vector<std::uint8_t>{0x90, 60, 100}));
  EXPECT_THAT(fs1r.dumps(), IsEmpty());
}

}  // namespace
}  // namespace fseq
