#pragma once

#include <span>

#include "editor/app/cli_support.h"

namespace fseq {

// render and play: hearing a sequence through the formant synthesizer.
std::span<const CliCommand> auditionCommands();

}  // namespace fseq
