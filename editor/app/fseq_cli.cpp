/*
 * Runs the command-line tool: the first argument picks a command from four groups, and the
 * remaining arguments go to it. Help prints usage built from each command's own help text and
 * returns 0. A missing or unknown command, or any UsageError a command throws, prints the message
 * with a hint and returns 2. A FileError prints the file and reason and returns 1.
 */
#include "editor/app/fseq_cli.h"

#include <vector>

#include "editor/app/cli_audition_commands.h"
#include "editor/app/cli_file_commands.h"
#include "editor/app/cli_import_commands.h"
#include "editor/app/cli_midi_commands.h"
#include "editor/app/cli_support.h"
#include "editor/model/errors.h"

namespace fseq {

namespace {

constexpr const char* kProgram = "fseq-cli";

// Groups are joined in a fixed order, which sets the order of the help text; if two commands share
// a name, the loop in runFseqCli takes the first.
std::vector<CliCommand> allCommands() {
  std::vector<CliCommand> commands;
  for (const auto& group : {fileCommands(), importCommands(), midiCommands(), auditionCommands()})
    commands.insert(commands.end(), group.begin(), group.end());
  return commands;
}

void printUsage(std::ostream& out, const std::vector<CliCommand>& commands) {
  out << "Usage: fseq-cli COMMAND [ARGUMENTS]\n\n"
         "Works on FS1R formant sequences (Fseq) without the editor's windows.\n\n"
         "Commands:\n";
  // Each help string is printed as it is, so it must bring its own indentation and line end.
  for (const CliCommand& command : commands) out << command.help;
  out << "  --help           Show this help.\n\n"
         "Exit status: 0 on success, 1 when a file cannot be read, written or\n"
         "understood, 2 on wrong usage.\n";
}

}  // namespace

int runFseqCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::vector<CliCommand> commands = allCommands();
  try {
    if (args.empty()) throw UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h") {
      printUsage(out, commands);
      return 0;
    }
    for (const CliCommand& command : commands) {
      // subspan(1) drops the command name; the command's own return value becomes the exit status.
      // Exceptions other than the two caught below leave this function.
      if (args[0] == command.name) return command.run(CliArguments(args).subspan(1), out, err);
    }
    throw UsageError("unknown command '" + args[0] + "'");
  } catch (const UsageError& error) {
    // For example "fseq-cli: unknown command 'x'" followed by "Try 'fseq-cli --help'." on its own
    // line.
    err << kProgram << ": " << error.what() << "\nTry '" << kProgram << " --help'.\n";
    return 2;
  } catch (const FileError& error) {
    err << kProgram << ": " << error.file().string() << ": " << error.reason() << '\n';
    return 1;
  }
}

}  // namespace fseq
