// fseq-cli's MIDI commands against real JACK ports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/cli_test_support.h"
#include "editor/midi/jack_midi_peer.h"
#include "editor/model/file_operations.h"
#include "editor/model/instrument_dump_fixture.h"
#include "test_support/files.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

using test_support::JackTestServer;
using test_support::TempDir;
using ::testing::HasSubstr;

// Skips when no JACK server can run. The server and the peer are created only after that check, so
// they are held in unique_ptr. FSEQ_MIDI_API chooses JACK for every test and is removed in
// TearDown.
class FseqCliJackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
    server = std::make_unique<JackTestServer>();
    peer = std::make_unique<JackMidiPeer>(*server, "fs1r");
    ::setenv("FSEQ_MIDI_API", "jack", 1);
  }
  void TearDown() override { ::unsetenv("FSEQ_MIDI_API"); }

  std::unique_ptr<JackTestServer> server;
  std::unique_ptr<JackMidiPeer> peer;
};

TEST_F(FseqCliJackTest, PortsListsTheDevicesWithTheirIndexes) {
  const CliResult result = runCli({"ports"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("Input devices:\n"));
  EXPECT_THAT(result.out, HasSubstr("Output devices:\n"));
  // The peer's "out" feeds the editor's inputs and its "in" takes the outputs.
  const std::string inputs = result.out.substr(0, result.out.find("Output devices:"));
  const std::string outputs = result.out.substr(result.out.find("Output devices:"));
  // Each listed device is on its own line: two spaces, its index, two spaces, then the port name.
  EXPECT_THAT(inputs, ::testing::ContainsRegex("  [0-9]+  " + peer->outputPortName() + "\n"));
  EXPECT_THAT(outputs, ::testing::ContainsRegex("  [0-9]+  " + peer->inputPortName() + "\n"));
}

TEST_F(FseqCliJackTest, UploadSendsTheFileToTheNamedPortAndPrintsTheLog) {
  TempDir dir;
  FseqDocument document;
  // A blank 128-frame sequence named Vowels. The bytes of its file are what the peer must receive.
  document.frameCount = 128;
  document.settings.fseqName = "Vowels";
  saveSyxFile(dir / "vowels.syx", document, UploadMixer{});
  const auto expected = test_support::readBytes(dir / "vowels.syx");

  const CliResult result =
      runCli({"upload", (dir / "vowels.syx").string(), "--out", "fs1r:in", "--pause-ms", "10"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Waits up to 5000 for the whole file to arrive. Joined in order, the pieces must equal the
  // file, and there must be 13 pieces. The sizes are printed if either check fails.
  const auto events = peer->waitForBytes(expected.size(), 5000);
  std::vector<std::uint8_t> received;
  for (const auto& event : events)
    received.insert(received.end(), event.bytes.begin(), event.bytes.end());
  std::string sizes;
  for (const auto& event : events) sizes += std::to_string(event.bytes.size()) + " ";
  EXPECT_EQ(received, expected) << "piece sizes: " << sizes;
  EXPECT_EQ(events.size(), 13u) << "piece sizes: " << sizes;

  const std::string name = peer->inputPortName();
  // The log begins with the checksum line, names the port for the header block and then each data
  // block, and ends with Data Block 6402.
  EXPECT_THAT(result.out, ::testing::StartsWith(" \nNew CheckSum= "));
  EXPECT_THAT(result.out,
              HasSubstr(" --> " + name + " Header Block\n --> " + name + " Data Block 472\n"));
  EXPECT_THAT(result.out, ::testing::EndsWith(" --> " + name + " Data Block 6402\n"));
}

TEST_F(FseqCliJackTest, UploadSendsAnInstrumentDumpAsItWasRead) {
  TempDir dir;
  // An instrument dump is not a sequence, yet it must reach the port byte for byte as it was read.
  const std::vector<std::uint8_t> original = fixtures::instrumentDump(128);
  test_support::writeBytes(dir / "factory.syx", original);

  const CliResult result =
      runCli({"upload", (dir / "factory.syx").string(), "--out", "fs1r:in", "--pause-ms", "10"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::uint8_t> received;
  for (const auto& event : peer->waitForBytes(original.size(), 5000))
    received.insert(received.end(), event.bytes.begin(), event.bytes.end());
  EXPECT_EQ(received, original);
}

TEST_F(FseqCliJackTest, UploadToADeviceThatIsNotThereSaysSo) {
  TempDir dir;
  saveSyxFile(dir / "a.syx", FseqDocument{}, UploadMixer{});
  const std::string file = (dir / "a.syx").string();

  // An unknown name gives status 1, and the message points to the ports command.
  const CliResult byName = runCli({"upload", file, "--out", "no such synth"});
  EXPECT_EQ(byName.status, 1);
  EXPECT_EQ(byName.err,
            "fseq-cli: no output device is called \"no such synth\" (fseq-cli ports lists them)\n");

  // An index past the list is refused with status 1. The peer must then receive nothing within
  // 100.
  const CliResult byIndex = runCli({"upload", file, "--out", "99"});
  EXPECT_EQ(byIndex.status, 1);
  EXPECT_EQ(byIndex.err, "fseq-cli: TMidiOutput: Device index out of bounds! (99)\n");
  EXPECT_TRUE(peer->waitForBytes(1, 100).empty());
}

}  // namespace
}  // namespace fseq
