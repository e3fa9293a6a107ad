#include "test_support/jack_test_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

namespace test_support {
namespace {

using ::testing::HasSubstr;

class JackTestServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto reason = JackTestServer::unavailableReason()) GTEST_SKIP() << *reason;
  }
};

TEST_F(JackTestServerTest, TakesClientsUnderItsOwnNameAndKeepsWhatJackdPrinted) {
  JackTestServer server;
  EXPECT_STREQ(std::getenv("JACK_DEFAULT_SERVER"), server.name().c_str());
  jack_client_t* client = server.openClient("probe");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(jack_get_sample_rate(client), jack_nframes_t{JackTestServer::kSampleRate});
  EXPECT_EQ(jack_get_buffer_size(client), jack_nframes_t{JackTestServer::kPeriodFrames});
  jack_client_close(client);
  EXPECT_THAT(server.log(), HasSubstr("JACK server starting"));
}

TEST_F(JackTestServerTest, AClientTheServerRefusesIsReportedWithJacksStatusAndTheLog) {
  JackTestServer server;
  const std::string tooLong(static_cast<std::size_t>(jack_client_name_size()) + 10, 'x');
  try {
    server.openClient(tooLong);
    FAIL() << "a client name longer than JACK allows was taken";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_THAT(message, HasSubstr("did not take the client"));
    EXPECT_THAT(message, HasSubstr("status Failure"));
    EXPECT_THAT(message, HasSubstr("jackd is still running"));
    EXPECT_THAT(message, HasSubstr("JACK server starting"));
  }
}

TEST_F(JackTestServerTest, StoppingTheServerEndsJackd) {
  std::string name;
  {
    JackTestServer server;
    name = server.name();
  }
  jack_status_t status{};
  jack_client_t* client = jack_client_open("late", JackNoStartServer, &status);
  EXPECT_EQ(client, nullptr) << "the server " << name << " still answers";
  if (client != nullptr) jack_client_close(client);
}

// Starts a server in a child process, as a test would, and kills the child
// and its jackd with SIGKILL, as a stopped test run does: nothing gets to
// clean up. Returns the server's name, or why it did not come up.
std::string startServerAndKillItHard() {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);  // jackd joins this group and dies with it
    std::string report;
    try {
      JackTestServer server;
      report = server.name();
    } catch (const std::exception& error) {
      report = std::string("failed: ") + error.what();
    }
    report += '\n';
    (void)!::write(pipeEnds[1], report.data(), report.size());
    ::pause();
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char c = 0;
  while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') report += c;
  ::close(pipeEnds[0]);
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return report;
}

TEST_F(JackTestServerTest, ServersKilledHardLeaveNoRegistryPlaceTaken) {
  // JACK's registry holds eight servers; one more than that killed in a row
  // would fill it if a killed server's place were never freed.
  std::set<std::string> names;
  for (int run = 0; run < 9; ++run) {
    const std::string name = startServerAndKillItHard();
    ASSERT_EQ(name.rfind("fs1rjack", 0), 0u) << "run " << run << ": " << name;
    names.insert(name);
  }
  EXPECT_LE(names.size(), std::size_t{JackTestServer::kServerNames});
  JackTestServer server;
  jack_client_t* client = server.openClient("after_the_kills");
  ASSERT_NE(client, nullptr);
  jack_client_close(client);
}

TEST_F(JackTestServerTest, TwoServersAtOnceTakeDifferentNames) {
  JackTestServer first;
  JackTestServer second;
  EXPECT_NE(first.name(), second.name());
  EXPECT_STREQ(std::getenv("JACK_DEFAULT_SERVER"), second.name().c_str());
}

}  // namespace
}  // namespace test_support
