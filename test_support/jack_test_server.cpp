/*
 * Runs a private jackd for tests. It finds the executable on PATH, leases one of a few fixed
 * server names through an flock on a file in /dev/shm, forks jackd with the dummy driver and its
 * output sent to a log, then waits until an anchor client connects. Client openings poll the child
 * with waitpid, so a dead server is reported with its exit and its log instead of a timeout.
 * start() first calls stop(), which closes the anchor, ends jackd, deletes the name's
 * shared-memory leftovers and only then gives the name lock back.
 */
#include "test_support/jack_test_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "test_support/files.h"

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

std::optional<std::filesystem::path> findJackd() {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Splits PATH at each colon; the <= lets the last entry, or a PATH without colons, be tried too.
  // For "/a:/b" it tries /a, then /b, and stops when start reaches 6.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / "jackd";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::string serverName(int number) {
  return "fs1rjack" + std::to_string(number);
}

// Beside JACK's own files, the same for every process whatever TMPDIR says.
std::string nameLockFile(int number) {
  return "/dev/shm/" + serverName(number) + ".lock";
}

// A killed server leaves its shared-memory files behind; a new server of the
// same name would trip over them.
void removeStaleFiles(const std::string& name) {
  std::error_code error;
  // The error_code overloads stop a missing /dev/shm, or a file that cannot be removed, from
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("jack_" + name + "_") ||
        (file.starts_with("jack_sem.") && file.find("_" + name + "_") != std::string::npos))
      std::filesystem::remove(entry.path(), error);
  }
}

std::string statusText(jack_status_t status) {
  static const struct {
    int bit;
    const char* name;
  } bits[] = {
      {JackFailure, "Failure"},
      {JackInvalidOption, "InvalidOption"},
      {JackNameNotUnique, "NameNotUnique"},
      {JackServerStarted, "ServerStarted"},
      {JackServerFailed, "ServerFailed"},
      {JackServerError, "ServerError"},
      {JackNoSuchClient, "NoSuchClient"},
      {JackLoadFailure, "LoadFailure"},
      {JackInitFailure, "InitFailure"},
      {JackShmFailure, "ShmFailure"},
      {JackVersionError, "VersionError"},
      {JackBackendError, "BackendError"},
      {JackClientZombie, "ClientZombie"},
  };
  std::string text;
  // Joins the names of the set bits with |: JackFailure with JackServerFailed gives
  // "Failure|ServerFailed", and no bit set gives "0".
  for (const auto& bit : bits)
    if ((status & bit.bit) != 0) text += (text.empty() ? "" : "|") + std::string(bit.name);
  return text.empty() ? "0" : text;
}

// How a process that waitpid reported on came to an end.
std::string endText(int status) {
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "exited with code " + std::to_string(WEXITSTATUS(status));
}

void silent(const char*) {}

}  // namespace

std::optional<std::string> JackTestServer::unavailableReason() {
  if (findJackd()) return std::nullopt;
  return "jackd is not installed (Debian package jackd2; scripts/install-deps installs it)";
}

JackTestServer::JackTestServer() : jackd_(findJackd().value_or("")) {
  if (jackd_.empty()) throw std::runtime_error(*unavailableReason());
  ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
  // JACK's own messages go to the test's output only through the log.
  jack_set_error_function(silent);
  jack_set_info_function(silent);
  std::string firstFailure;
  if (start(0, firstFailure)) return;
  // The name that failed may still be held by a server on its way out.
  std::string secondFailure;
  // nameNumber_ still holds the name the first try leased (0 if it leased none). The second
  // start() stops whatever the first left running and counts from the next name, wrapping after
  // kServerNames.
  if (start(nameNumber_ + 1, secondFailure)) return;
  throw std::runtime_error("no JACK test server came up.\nFirst try: " + firstFailure +
                           "\nSecond try: " + secondFailure);
}

JackTestServer::~JackTestServer() {
  stop();
}

// Takes the first free name of the set, counting from firstChoice, waiting
// up to a minute for one to come free.
bool JackTestServer::leaseName(int firstChoice) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  do {
    for (int i = 0; i < kServerNames; ++i) {
      // Wraps round the set: with 4 names and firstChoice 3 it tries 3, 0, 1, 2.
      const int number = (firstChoice + i) % kServerNames;
      const int fd = ::open(nameLockFile(number).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) continue;
      // LOCK_NB makes a held name fail at once instead of blocking. The lock lasts as long as this
      // descriptor, or a copy of it inherited by jackd, stays open.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        nameLock_ = fd;
        nameNumber_ = number;
        name_ = serverName(number);
        return true;
      }
      ::close(fd);
    }
    // Every name is taken, so pause briefly before the next round until the minute is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < deadline);
  return false;
}

bool JackTestServer::start(int firstNameChoice, std::string& failure) {
  // Ends any previous server and releases its lock, so a retry never holds two names.
  stop();
  if (!leaseName(firstNameChoice)) {
    failure = "all " + std::to_string(kServerNames) +
              " JACK test server names stayed in use for a minute (locks " + nameLockFile(0) +
              " ...)";
    return false;
  }
  removeStaleFiles(name_);
  ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);

  const std::string rate = std::to_string(kSampleRate);
  const std::string period = std::to_string(kPeriodFrames);
  // Synchronous mode: every cycle waits for all clients, so a busy machine
  // delays MIDI events instead of dropping them. A few dozen ports are plenty
  // and keep the server's shared memory small.
  std::vector<std::string> args{
      jackd_.string(), "-n", name_, "--no-realtime", "--sync", "-t", "5000",
      "--port-max",    "64", "-d",  "dummy",         "-r",     rate, "-p",
      period};
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive until the execv below.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string logFile = (folder_ / (name_ + ".log")).string();
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The server goes with the test process, also when a crash or a signal
    // ends it before the destructor runs.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // PR_SET_PDEATHSIG only acts from now on; if the parent already died before it took effect,
    // this child would be orphaned, so it gives up at once.
    if (::getppid() != parent) ::_exit(1);
    // jackd holds the name too, so it stays taken while a server outlives its test.
    ::fcntl(nameLock_, F_SETFD, 0);
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) {
    failure = "cannot start jackd";
    return false;
  }
  // Waiting for the anchor client is also the wait for jackd to come up, and its failure text
  // becomes this try's failure.
  anchor_ = tryOpen("fs1r_test_anchor", 10000, failure);
  return anchor_ != nullptr;
}

jack_client_t* JackTestServer::openClient(const std::string& clientName) {
  std::string failure;
  jack_client_t* client = tryOpen(clientName, 5000, failure);
  if (client == nullptr) throw std::runtime_error(failure);
  return client;
}

jack_client_t* JackTestServer::tryOpen(const std::string& clientName, int timeoutMs,
                                       std::string& failure) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  jack_status_t status{};
  // Polls only while the child lives, so a jackd that has exited ends the wait at once.
  // JackNoStartServer keeps libjack from starting a server of its own.
  while (running()) {
    jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (client != nullptr) return client;
    if (Clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // status holds the bits of the last attempt; if jackd had already ended before the first try, no
  // bit is set and it prints as 0.
  const std::string state = running() ? "is still running" : endText(exitStatus_);
  failure = "the JACK server " + name_ + " did not take the client \"" + clientName +
            "\" (status " + statusText(status) + "); jackd " + state + " and printed:\n" + log();
  return nullptr;
}

bool JackTestServer::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG returns 0 while the child is alive. Any other result reaps it (or fails), and pid_
  // goes to -1, so the child is never waited for again.
  if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
  exitStatus_ = status;
  pid_ = -1;
  return false;
}

std::string JackTestServer::log() const {
  const auto file = folder_ / (name_ + ".log");
  return std::filesystem::exists(file) ? readText(file) : std::string();
}

bool JackTestServer::answers(std::chrono::milliseconds timeout) {
  probe_ = std::async(std::launch::async, [name = name_] {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        "probe", JackOptions(JackNoStartServer | JackServerName), &status, name.c_str());
    if (client == nullptr) return false;
    jack_client_close(client);
    return true;
  });
  // The future is kept in probe_ rather than in a local because a std::async future blocks in its
  // destructor until the call returns, so a hung probe would block here. get() is only reached
  // once the future is ready.
  return probe_.wait_for(timeout) == std::future_status::ready && probe_.get();
}

void JackTestServer::killHung() {
  endServer(std::chrono::seconds(0));
}

void JackTestServer::stop() {
  if (anchor_ != nullptr) jack_client_close(anchor_);
  anchor_ = nullptr;
  endServer(std::chrono::seconds(5));
  // The lock goes last, after jackd has been reaped and its files removed, so another process
  // cannot lease the name while this server's files remain.
  if (nameLock_ >= 0) ::close(nameLock_);
  nameLock_ = -1;
}

void JackTestServer::endServer(std::chrono::seconds grace) {
  if (pid_ > 0) {
    // With no grace, no SIGTERM is sent and the deadline has already passed, so the loop's first
    // pass sends SIGKILL and waits for the process.
    if (grace.count() > 0) ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + grace;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }
  // Runs even when there was no child to end, so every stop clears the leftovers of this name.
  if (!name_.empty()) removeStaleFiles(name_);
}

}  // namespace test_support
