/*
 * Checks EditorContext's announcements with QSignalSpy. The current frame is clamped to the
 * sequence and announced once per real change. An edited document announces a current frame that
 * it moved. Pitch Mode is announced only on a change, whether set directly or brought in by new
 * settings. File names start as their captions and announce each new name.
 */
#include "editor/forms/editor_context.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace fseq {
namespace {

TEST(EditorContext, CurrentFrameIsLimitedToTheSequenceAndAnnouncedOncePerChange) {
  EditorContext context;
  context.document.frameCount = 256;
  QSignalSpy changes(&context, &EditorContext::currentFrameChanged);
  struct Case {
    int requested;
    int current;
    bool announced;
  };
  // The cases run in order, each after the one before. 40 is announced, but 40 again is not. 600
  // clamps to 256 and is announced, while 300 clamps to 256 again and is not. 0 clamps to 1 and is
  // announced, and -7 also gives 1, so it is not.
  const Case cases[] = {{40, 40, true},    {40, 40, false}, {600, 256, true},
                        {300, 256, false}, {0, 1, true},    {-7, 1, false}};
  for (const Case& c : cases) {
    const int before = changes.count();
    EXPECT_EQ(context.setCurrentFrame(c.requested), c.announced) << c.requested;
    EXPECT_EQ(context.document.currentFrame, c.current) << c.requested;
    ASSERT_EQ(changes.count(), before + (c.announced ? 1 : 0)) << c.requested;
    if (c.announced) {
      EXPECT_EQ(changes.last()[0].toInt(), c.current);
    }
  }
}

TEST(EditorContext, AnEditedDocumentAnnouncesACurrentFrameThatMoved) {
  EditorContext context;
  context.setCurrentFrame(300);
  QSignalSpy documents(&context, &EditorContext::documentChanged);
  QSignalSpy frames(&context, &EditorContext::currentFrameChanged);
  // The count is cut directly, with no announcement, so only documentEdited finds the current
  // frame lying past the end.
  context.document.frameCount = 128;  // a shorter sequence was loaded
  context.documentEdited();
  EXPECT_EQ(documents.count(), 1);
  ASSERT_EQ(frames.count(), 1);
  EXPECT_EQ(frames[0][0].toInt(), 128);
  EXPECT_EQ(context.document.currentFrame, 128);
  // The frame is already 128, so a second edit announces nothing.
  context.documentEdited();
  EXPECT_EQ(frames.count(), 1);
}

TEST(EditorContext, PitchModeIsAnnouncedOnlyWhenItChanges) {
  EditorContext context;
  QSignalSpy modes(&context, &EditorContext::pitchModeChanged);
  QSignalSpy settings(&context, &EditorContext::settingsChanged);
  // Fseq equals the starting mode, so nothing is announced.
  context.setPitchMode(PitchMode::Fseq);
  EXPECT_EQ(modes.count(), 0);
  context.setPitchMode(PitchMode::Fixed);
  ASSERT_EQ(modes.count(), 1);
  EXPECT_EQ(modes[0][0].value<PitchMode>(), PitchMode::Fixed);
  // Settings replaced by a load bring their own Pitch Mode.
  context.document.settings.pitchMode = PitchMode::Fseq;
  context.settingsEdited();
  EXPECT_EQ(settings.count(), 1);
  ASSERT_EQ(modes.count(), 2);
  EXPECT_EQ(modes[1][0].value<PitchMode>(), PitchMode::Fseq);
  context.settingsEdited();
  EXPECT_EQ(modes.count(), 2);
}

TEST(EditorContext, FileNamesStartAsTheirCaptionsAndAnnounceTheirChanges) {
  EditorContext context;
  EXPECT_EQ(context.fileName(FileRole::Data), "Data File Name");
  EXPECT_EQ(context.fileName(FileRole::Sysex), "Sysex File Name");
  EXPECT_EQ(context.fileName(FileRole::Import), "Import File Name");
  EXPECT_EQ(context.fileName(FileRole::Plots), "File Name");
  QSignalSpy names(&context, &EditorContext::fileNameChanged);
  // The stored name and the signal both carry the new name and its role.
  context.setFileName(FileRole::Sysex, "vowels.syx");
  EXPECT_EQ(context.fileName(FileRole::Sysex), "vowels.syx");
  ASSERT_EQ(names.count(), 1);
  EXPECT_EQ(names[0][0].value<FileRole>(), FileRole::Sysex);
  EXPECT_EQ(names[0][1].toString(), "vowels.syx");
}

}  // namespace
}  // namespace fseq
