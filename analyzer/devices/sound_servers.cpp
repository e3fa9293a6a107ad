/*
 * Probes whether a PulseAudio or a JACK server answers by connecting as a short-lived client, with
 * starting a server disabled in both cases. Each probe releases what it created before returning
 * its answer.
 */
#include "analyzer/devices/sound_servers.h"

#include <jack/jack.h>
#include <pulse/pulseaudio.h>

#include <chrono>
#include <thread>

namespace tolk {

namespace {

void quiet(const char*) {}

}  // namespace

bool pulseServerRunning() {
  pa_mainloop* loop = pa_mainloop_new();
  if (loop == nullptr) return false;
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "tolk probe");
  bool running = false;
  if (context != nullptr &&
      pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    // A local server answers within milliseconds; a remote one named by
    // PULSE_SERVER gets two seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The loop ends on READY (running), on any state that is no longer good (refused), or when the
    // two-second deadline passes. Each non-blocking iteration that dispatched nothing sleeps 5 ms,
    // so the wait does not spin the processor.
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(context);
      if (state == PA_CONTEXT_READY) running = true;
      if (!PA_CONTEXT_IS_GOOD(state) || state == PA_CONTEXT_READY) break;
      if (std::chrono::steady_clock::now() > deadline) break;
      if (pa_mainloop_iterate(loop, 0, nullptr) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Disconnecting happens only when pa_context_connect was accepted. The unref and free below
    // run on every path after their objects were created.
    pa_context_disconnect(context);
  }
  if (context != nullptr) pa_context_unref(context);
  pa_mainloop_free(loop);
  return running;
}

bool jackServerRunning() {
  // JACK's complaints about a missing server would only be noise here.
  jack_set_error_function(quiet);
  jack_set_info_function(quiet);
  jack_status_t status{};
  // JackNoStartServer keeps the client from launching a server. A null client means no server
  // answered.
  jack_client_t* client = jack_client_open("tolk probe", JackNoStartServer, &status);
  if (client == nullptr) return false;
  jack_client_close(client);
  return true;
}

}  // namespace tolk
