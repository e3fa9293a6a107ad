#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cstdlib>
#include <sstream>

#include "analyzer/app/tolk_cli.h"
#include "test_support/jack_test_server.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using test_support::JackTestServer;

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

CliRun run(const std::vector<std::string>& args) {
  test_support::TempDir scratch;
  std::ostringstream out;
  std::ostringstream err;
  const int status = runTolkCli(
      args, scratch.path(), [] { ADD_FAILURE() << "listing devices needs no GUI application"; },
      out, err);
  return {status, out.str(), err.str()};
}

class TolkCliDevicesJackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
  }
  void TearDown() override { ::unsetenv("TOLK_AUDIO_API"); }
};

TEST_F(TolkCliDevicesJackTest, ListsTheJackServersDevicesWithTheirNumbers) {
  JackTestServer server;
  jack_client_t* mic = server.openClient("mic");
  jack_port_register(mic, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_activate(mic);
  ::setenv("TOLK_AUDIO_API", "jack", 1);
  const CliRun r = run({"devices"});
  jack_client_close(mic);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "sound system: jack (TOLK_AUDIO_API=jack asks for it)\n"
            "input 0: system (jack), 2 channels, 48000 Hz, default\n"
            "input 1: mic (jack), 1 channel, 48000 Hz\n"
            "output 0: system (jack), 2 channels, 48000 Hz, default\n");
}

}  // namespace
}  // namespace tolk
