#pragma once

#include <jack/jack.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "test_support/temp_dir.h"

namespace test_support {

// A JACK server of a test's own: jackd with the dummy driver, no real-time
// scheduling and a name no other run uses. While it runs, the JACK clients of
// this process (RtMidi's and RtAudio's included) connect to it. What jackd
// prints goes to a log that every error message carries. Stopped by its
// process id when the object goes away.
//
// Tests that start one run one at a time (their executables hold a CTest
// resource lock): two servers started at the same moment have been seen to
// refuse clients.
//
// JACK registers every server of a machine in a table of eight places, and
// the place of a server that was killed (SIGKILL, a test run stopped hard) is
// only freed when a server of the same name starts again; once eight are
// taken, every start fails with "Too many servers already active". So the
// test servers take their names from a small fixed set, each held with a
// lock for as long as the test process or its jackd lives: a killed server's
// name comes round again and frees its place.
class JackTestServer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kPeriodFrames = 2048;
  // The names the test servers take turns with: "fs1rjack0" ... "fs1rjack3".
  static constexpr int kServerNames = 4;

  // Why no server can be started here (jackd is not installed), or nothing.
  static std::optional<std::string> unavailableReason();

  // Starts the server (std::runtime_error when jackd is missing) and waits until it has taken a
  // client of its own, which stays open while the server runs. A server that does not come up
  // within 10 s is given one more try under a new name; then std::runtime_error.
  JackTestServer();
  ~JackTestServer();
  JackTestServer(const JackTestServer&) = delete;
  JackTestServer& operator=(const JackTestServer&) = delete;

  const std::string& name() const { return name_; }
  static double periodMs() { return 1000.0 * kPeriodFrames / kSampleRate; }

  // Opens a client of this server, waiting up to 5 s while the server is busy.
  // Throws std::runtime_error with JACK's status and the server's log.
  jack_client_t* openClient(const std::string& clientName);

  // What jackd has printed so far.
  std::string log() const;

  // Whether the server takes a new client within `timeout`. A server that
  // has stopped answering keeps the asking thread, and libjack cannot close
  // its clients: the process can only end without closing them.
  bool answers(std::chrono::milliseconds timeout);

  // Kills a server that has stopped answering and waits until it is gone,
  // leaving its clients open: for a process that ends right after. A hung
  // server may never act on the SIGTERM it gets when its test process ends,
  // and would keep its name from the next server.
  void killHung();

 private:
  bool start(int firstNameChoice, std::string& failure);
  bool leaseName(int firstChoice);
  jack_client_t* tryOpen(const std::string& clientName, int timeoutMs, std::string& failure);
  bool running();
  void stop();
  // Ends jackd: SIGTERM, then SIGKILL when it is still there after `grace`
  // (at once for no grace), and removes the files it leaves behind.
  void endServer(std::chrono::seconds grace);

  std::future<bool> probe_;  // a client opening that may still be waiting
  std::filesystem::path jackd_;
  TempDir folder_;
  std::string name_;
  int nameLock_ = -1;
  int nameNumber_ = 0;
  pid_t pid_ = -1;
  int exitStatus_ = 0;
  jack_client_t* anchor_ = nullptr;
};

}  // namespace test_support
