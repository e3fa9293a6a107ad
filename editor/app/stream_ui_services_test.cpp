/*
 * Checks that messages become prefixed lines whatever their icon, and that both file choosers
 * return no file.
 */
#include "editor/app/stream_ui_services.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fseq {
namespace {

TEST(StreamUiServices, WritesMessagesAsLinesAndCancelsEveryChooser) {
  std::ostringstream out;
  StreamUiServices ui(out);
  ui.message(kApplicationTitle, "File not found", MessageIcon::Critical);
  ui.message("Frames", "Done", MessageIcon::Information);
  // Both messages use the same line form whether the icon is Critical or Information.
  EXPECT_EQ(out.str(),
            "fseq-editor: Vostrel_Fseq_Editor: File not found\n"
            "fseq-editor: Frames: Done\n");
  EXPECT_EQ(ui.openFileName("Load .syx"), std::nullopt);
  EXPECT_EQ(ui.saveFileName("Save .syx"), std::nullopt);
}

}  // namespace
}  // namespace fseq
