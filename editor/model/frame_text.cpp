/*
 * Writes a document as frame text and reads it back. The text is a header line, then one line per
 * frame of 33 values separated by two spaces: the pitch, eight voiced frequencies, eight voiced
 * levels, eight unvoiced frequencies and eight unvoiced levels. Frequencies go out in Hz through
 * FreqValue and come back through FreqSettings, so a pair may return one step off, while levels
 * are written as whole numbers. Loading parses the whole text first and keeps at most 512 frames.
 * It then overwrites the document's name, frames, frame count and settings, and reports what was
 * loaded.
 */
#include "editor/model/frame_text.h"

#include <cstdint>
#include <vector>

#include "editor/model/file_names.h"
#include "editor/model/text_tokens.h"

namespace fseq {

namespace {

constexpr int kValuesPerFrame = 33;
constexpr std::string_view kSeparator = "  ";
constexpr std::string_view kLineEnd = "\r\n";

struct ParsedFrames {
  std::vector<FseqFrame> frames;  // the first 512
  std::int64_t total = 0;         // all complete or partial frames in the text
  // Starts at 33, so a text with no frames raises no partial-frame warning.
  int lastFrameValues = kValuesPerFrame;
};

ParsedFrames parseFrames(std::string_view text) {
  ParsedFrames parsed;
  TextTokens reader(text);
  reader.skipRestOfLine();  // the header
  while (!reader.atEnd()) {
    FseqFrame frame;
    int count = 0;
    // Stops at 33 values or at the end of the text; a short last frame keeps FseqFrame's initial
    // values for the rest.
    for (; count < kValuesPerFrame && !reader.atEnd(); ++count) {
      const TextToken token = reader.next();
      // Value 0 is the pitch, 1–8 the voiced frequencies, 9–16 the voiced levels, 17–24 the
      // unvoiced frequencies and 25–32 the unvoiced levels. The subtractions turn each into a
      // formant index from 0 to 7.
      if (count == 0) {
        frame.setPitch(FreqSettings(parseNumber(token)));
      } else if (count <= 8) {
        frame.setVoiced(count - 1, FreqSettings(parseNumber(token)));
      } else if (count <= 16) {
        frame.voicedLevel(count - 9) = parseWholeNumber(token);
      } else if (count <= 24) {
        frame.setUnvoiced(count - 17, FreqSettings(parseNumber(token)));
      } else {
        frame.unvoicedLevel(count - 25) = parseWholeNumber(token);
      }
    }
    reader.skipRestOfLine();
    ++parsed.total;
    parsed.lastFrameValues = count;
    // Frames past 512 are still counted in total, for the warning, but are not kept.
    if (parsed.frames.size() < static_cast<std::size_t>(kMaxFrames)) parsed.frames.push_back(frame);
  }
  return parsed;
}

}  // namespace

std::string frameText(const FseqDocument& document) {
  std::string text(kFrameTextHeader);
  text += kLineEnd;
  // Each pair is written as its frequency in Hz, not as coarse and fine.
  const auto appendPair = [&text](FreqPair pair) { text += FreqValue(pair.coarse, pair.fine); };
  // Frames are numbered from 1, and at most 512 are written even if frameCount is larger.
  for (int k = 1; k <= document.frameCount && k <= kMaxFrames; ++k) {
    const FseqFrame& frame = document.frame(k);
    appendPair(frame.pitch());
    for (int j = 0; j < kFormantCount; ++j) {
      text += kSeparator;
      appendPair(frame.voiced(j));
    }
    for (int j = 0; j < kFormantCount; ++j) {
      text += kSeparator;
      text += std::to_string(frame.voicedLevel(j));
    }
    for (int j = 0; j < kFormantCount; ++j) {
      text += kSeparator;
      appendPair(frame.unvoiced(j));
    }
    for (int j = 0; j < kFormantCount; ++j) {
      text += kSeparator;
      text += std::to_string(frame.unvoicedLevel(j));
    }
    text += kLineEnd;
  }
  return text;
}

Report loadFrameText(std::string_view text, std::string_view fileName, FseqDocument& document) {
  const ParsedFrames parsed = parseFrames(text);
  const auto loaded = static_cast<std::int32_t>(parsed.frames.size());

  Report report;
  document.importedFrame = 0;
  document.settings.fseqName = nameWithoutExtension(std::string(fileName));
  addLine(report, "Loading File Name: " + document.settings.fseqName);
  // One dot per loaded frame, e.g. 256 dots for 256 frames.
  addLine(report, std::string(static_cast<std::size_t>(loaded), '.'));
  // Only the first loaded frames are overwritten; later frames keep their old contents.
  std::copy(parsed.frames.begin(), parsed.frames.end(), document.frames.begin());
  addLine(report, std::to_string(loaded) + " Frames Loaded");
  // More than 512 frames gives a truncation warning, and otherwise fewer than 128 gives a warning
  // of its own. From 128 to 512 frames there is no count warning, and an empty text reports 0
  // frames.
  if (parsed.total > kMaxFrames) {
    addLine(report,
            "Warning, only 512 of " + std::to_string(parsed.total) + " Frames were loaded.");
  } else if (loaded < 128) {
    addLine(report, "Warning, only " + std::to_string(loaded) + " Frames were loaded.");
  }
  if (parsed.lastFrameValues < kValuesPerFrame) {
    addLine(report, "Warning: the last frame has only " + std::to_string(parsed.lastFrameValues) +
                        " of 33 values; the others were set to 0.");
  }

  document.frameCount = frameCountFor(loaded);
  document.loadedDump.reset();
  FseqSettings& settings = document.settings;
  // Settings are reset, not kept from the previous document: the loop spans every loaded frame and
  // the mode is one way.
  settings.lastValidFrame = loaded;
  settings.loopStart = 0;
  settings.loopEnd = loaded;
  settings.loopMode = LoopMode::OneWay;
  settings.speedAdjust = 0;
  settings.levelSensitivity = 0;
  settings.pitchMode = PitchMode::Fseq;
  settings.noteAssign = 62;
  settings.pitchTuning = 0;
  settings.startDelay = 0;
  settings.clampToRanges();
  return report;
}

}  // namespace fseq
