/*
 * Converts between an FseqDocument and one FS1R Fseq bulk-dump SysEx message in both directions,
 * adding report lines as it goes. LoadBuffers fills a DumpBuffer: encodeHeader writes the header,
 * encodeFrame writes each frame's kFrameSize bytes with the mixer's level scaling applied, and the
 * checksum and F7 close the frame block. loadDump reads a file back. It zero-pads the frame block
 * to one full dump, adds a warning for each fault it finds, decodes the settings and frames, and
 * stores the header and each frame's raw frequency bytes in document.loadedDump. LoadBuffers later
 * consults that LoadedDump, so unedited frequencies and uninterpreted header bytes are written
 * back exactly as they were read.
 */
#include "editor/model/sysex_codec.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "editor/model/errors.h"
#include "editor/model/rounding.h"

namespace fseq {

namespace {

constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
constexpr std::uint8_t kYamaha = 0x43;
constexpr std::uint8_t kBulkDumpDevice = 0x00;
constexpr std::uint8_t kFs1r = 0x5E;
// Written at offsets 4 and 5 unless encodeHeader copies back the value a loaded dump held there.
constexpr std::array<std::uint8_t, 2> kByteCountField{0x10, 0x64};
constexpr std::array<std::uint8_t, 3> kFseqAddress{0x60, 0x00, 0x00};
constexpr std::uint8_t kMaxDataByte = 0x7F;
constexpr std::uint8_t kLevelOffset = 127;       // dumps store 127 − level: 0 loudest
constexpr std::int32_t kPitchTuningOffset = 63;  // dumps store tuning + 63

// The header fields the editor does not interpret, as offset and length: the
// byte count field and the reserved bytes.
struct HeaderField {
  std::size_t offset;
  std::size_t length;
};
// The runs encodeHeader copies back from a loaded dump's header. The other header fields are
// encoded from the document's settings and the constants above.
constexpr std::array<HeaderField, 3> kUninterpretedHeaderFields{{
    {dump_header::kByteCount, dump_header::kByteCountLength},
    {dump_header::kReserved, dump_header::kReservedLength},
    {dump_header::kReservedTail, dump_header::kReservedTailLength},
}};

// True only for a byte with the top bit clear, the only kind a SysEx message can carry between F0
// and F7. A remembered byte that fails this test is not copied back.
bool isDataByte(std::uint8_t byte) {
  return byte <= kMaxDataByte;
}

// Two upper-case hex digits, zero-padded: 5 gives "05" and 0x3B gives "3B". Reports and warnings
// use this form.
std::string hexByte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Each byte becomes two hex digits followed by a space, so n bytes give 3n characters. The
// report's colour spans count that trailing space.
std::string hexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) text += hexByte(byte) + " ";
  return text;
}

// A setting above 127 as its high byte (value div 128) and low byte (value mod 128).
void putHighLow(std::span<std::uint8_t> header, std::size_t offset, std::int32_t value) {
  // The mask keeps the high byte a data byte. For example, 300 gives 300 / 128 = 2 and 300 mod 128
  // = 44, written as 02 2C.
  header[offset] = static_cast<std::uint8_t>((value / 128) & kMaxDataByte);
  header[offset + 1] = static_cast<std::uint8_t>(value % 128);
}
std::int32_t highLowAt(std::span<const std::uint8_t> header, std::size_t offset) {
  // The inverse of putHighLow for 0 … 16383: 04 58 reads as 4 × 128 + 88 = 600.
  return header[offset] * 128 + header[offset + 1];
}

// The first eight characters of the name; characters a MIDI data byte cannot
// carry become '?', and a shorter name is padded with NUL.
std::array<std::uint8_t, dump_header::kNameLength> nameBytes(const std::string& utf8Name) {
  // Zero-initialised, so the places a short name leaves unused stay NUL.
  std::array<std::uint8_t, dump_header::kNameLength> bytes{};
  std::size_t count = 0;
  // count counts characters, not bytes, so the loop stops after eight characters however many
  // bytes they take.
  for (std::size_t i = 0; i < utf8Name.size() && count < dump_header::kNameLength; ++i) {
    const auto byte = static_cast<std::uint8_t>(utf8Name[i]);
    if ((byte & 0xC0) == 0x80) continue;  // the rest of a multi-byte character
    // Only 0x20 … 0x7E pass. The lead byte of a multi-byte character fails, so "Café" writes '?'
    // for the lead byte C3 and skips its continuation byte A9.
    bytes[count++] = (byte >= 0x20 && byte < kMaxDataByte) ? byte : '?';
  }
  return bytes;
}

// The first NUL ends the name, which drops the padding nameBytes adds. Any other byte outside 0x20
// … 0x7E reads as '?'.
std::string nameFromBytes(std::span<const std::uint8_t> bytes) {
  std::string name;
  for (std::uint8_t byte : bytes) {
    if (byte == 0) break;
    name += (byte >= 0x20 && byte < kMaxDataByte) ? static_cast<char>(byte) : '?';
  }
  return name;
}

// Scales the level by percent, with the product taken in 64 bits and halves rounded to even, then
// stores 127 minus the result clamped to 0 … 127. Level 100 at 50 % gives 50 and byte 77. Level 5
// at 50 % gives 2.5, rounded to 2, so byte 125. Level 100 at 150 % gives 127 − 150, clamped to 0.
// A negative level clamps to 127.
std::uint8_t levelByte(std::int32_t level, std::int32_t percent) {
  const std::int64_t scaled =
      roundHalfEven(static_cast<double>(std::int64_t{level} * percent) / 100);
  return static_cast<std::uint8_t>(
      std::clamp<std::int64_t>(kLevelOffset - scaled, 0, kMaxDataByte));
}

// A frequency's dump bytes: the bytes it was read from while its pair is still
// the one they give, else the encoding of its pair.
DumpFreqBytes frequencyBytes(FreqPair pair, const DumpFreqBytes* asRead) {
  // The remembered bytes are kept only if both are data bytes and they decode to exactly the pair
  // the frame now holds. So a value read between two pairs, such as 60 3B read as (13, 111),
  // survives while it is unedited or set back to that pair. A different pair, or a byte with the
  // top bit set, is re-encoded.
  if (asRead != nullptr && isDataByte(asRead->high) && isDataByte(asRead->low) &&
      FseqToFS1R(asRead->high, asRead->low) == pair) {
    return *asRead;
  }
  return FS1RToFseq(pair.coarse, pair.fine);
}

void putFrequency(std::uint8_t* frame, std::size_t highOffset, std::size_t lowOffset,
                  DumpFreqBytes bytes) {
  frame[highOffset] = bytes.high;
  frame[lowOffset] = bytes.low;
}

DumpFreqBytes frequencyAt(const std::uint8_t* frame, std::size_t highOffset,
                          std::size_t lowOffset) {
  return {frame[highOffset], frame[lowOffset]};
}

// asRead: the bytes the frame's frequencies were read from, or null.
void encodeFrame(const FseqFrame& frame, const UploadMixer& mixer,
                 const FrameFrequencyBytes* asRead, std::uint8_t* out) {
  using namespace dump_frame;
  // A null asRead (a frame past those the dump held, or a document with no loaded dump) makes
  // every frequency of the frame be encoded from its pair.
  putFrequency(out, kPitch, kPitch + 1,
               frequencyBytes(frame.pitch(), asRead ? &asRead->pitch : nullptr));
  for (int j = 0; j < kFormantCount; ++j) {
    const auto u = static_cast<std::size_t>(j);
    putFrequency(out, kVoicedHigh + u, kVoicedLow + u,
                 frequencyBytes(frame.voiced(j), asRead ? &asRead->voiced[u] : nullptr));
    // Each voiced formant has its own mixer percentage, indexed like the formant.
    out[kVoicedLevel + u] = levelByte(frame.voicedLevel(j), mixer.voicedPercent[u]);
    putFrequency(out, kUnvoicedHigh + u, kUnvoicedLow + u,
                 frequencyBytes(frame.unvoiced(j), asRead ? &asRead->unvoiced[u] : nullptr));
    // All unvoiced formants share one percentage.
    out[kUnvoicedLevel + u] = levelByte(frame.unvoicedLevel(j), mixer.unvoicedPercent);
  }
}

// Builds a frame from frequency bytes already split out by frequenciesOf and from the level bytes
// at in. Levels are undone as 127 − byte with no mixer scaling, so byte 0 gives level 127.
FseqFrame decodeFrame(const FrameFrequencyBytes& frequencies, const std::uint8_t* in) {
  using namespace dump_frame;
  const auto pairOf = [](DumpFreqBytes bytes) { return FseqToFS1R(bytes.high, bytes.low); };
  FseqFrame frame;
  frame.setPitch(pairOf(frequencies.pitch));
  for (int j = 0; j < kFormantCount; ++j) {
    const auto u = static_cast<std::size_t>(j);
    frame.setVoiced(j, pairOf(frequencies.voiced[u]));
    frame.voicedLevel(j) = kLevelOffset - in[kVoicedLevel + u];
    frame.setUnvoiced(j, pairOf(frequencies.unvoiced[u]));
    frame.unvoicedLevel(j) = kLevelOffset - in[kUnvoicedLevel + u];
  }
  return frame;
}

// Collects the raw high and low bytes of the pitch and of every formant frequency without decoding
// them, for LoadedDump to keep.
FrameFrequencyBytes frequenciesOf(const std::uint8_t* in) {
  using namespace dump_frame;
  FrameFrequencyBytes frequencies;
  frequencies.pitch = frequencyAt(in, kPitch, kPitch + 1);
  for (std::size_t j = 0; j < kFormantCount; ++j) {
    frequencies.voiced[j] = frequencyAt(in, kVoicedHigh + j, kVoicedLow + j);
    frequencies.unvoiced[j] = frequencyAt(in, kUnvoicedHigh + j, kUnvoicedLow + j);
  }
  return frequencies;
}

// A run of bytes as "XX " groups in one colour, appended to a report line.
void appendBytes(ReportLine& line, const std::uint8_t* bytes, std::size_t count,
                 ReportColor color) {
  // The span starts at the text's length before the append and also covers the trailing spaces.
  // Black runs add no span, because text outside every span is black. For example, two pitch bytes
  // at the start of a line give the span {0, 6}.
  const std::size_t start = line.text.size();
  line.text += hexBytes({bytes, count});
  if (color != ReportColor::Black) line.spans.push_back({start, line.text.size() - start, color});
}

// A frame's bytes as the report shows them: pitch red, high bytes black, low
// bytes blue and levels green; voiced on the first line, unvoiced on the second.
void reportFrameBytes(Report& report, const std::uint8_t* frame) {
  using namespace dump_frame;
  ReportLine voiced;
  appendBytes(voiced, frame + kPitch, 2, ReportColor::Red);
  appendBytes(voiced, frame + kVoicedHigh, kFormantCount, ReportColor::Black);
  appendBytes(voiced, frame + kVoicedLow, kFormantCount, ReportColor::Blue);
  appendBytes(voiced, frame + kVoicedLevel, kFormantCount, ReportColor::Green);
  ReportLine unvoiced;
  appendBytes(unvoiced, frame + kUnvoicedHigh, kFormantCount, ReportColor::Black);
  appendBytes(unvoiced, frame + kUnvoicedLow, kFormantCount, ReportColor::Blue);
  appendBytes(unvoiced, frame + kUnvoicedLevel, kFormantCount, ReportColor::Green);
  report.push_back(std::move(voiced));
  report.push_back(std::move(unvoiced));
}

// Sets only the listed fields; the others keep what the passed settings held. Any non-zero mode
// byte means Round or Fixed. clampToRanges runs last, so values a byte can hold but a control
// cannot, such as loop start 600, are brought into range.
void decodeSettings(std::span<const std::uint8_t, kHeaderBlockSize> h, FseqSettings& settings) {
  settings.fseqName = nameFromBytes(h.subspan(dump_header::kName, dump_header::kNameLength));
  settings.loopStart = highLowAt(h, dump_header::kLoopStart);
  settings.loopEnd = highLowAt(h, dump_header::kLoopEnd);
  settings.loopMode = h[dump_header::kLoopMode] != 0 ? LoopMode::Round : LoopMode::OneWay;
  settings.speedAdjust = h[dump_header::kSpeedAdjust];
  settings.levelSensitivity = h[dump_header::kLevelSensitivity];
  settings.pitchMode = h[dump_header::kPitchMode] != 0 ? PitchMode::Fixed : PitchMode::Fseq;
  settings.noteAssign = h[dump_header::kNoteAssign];
  settings.pitchTuning = h[dump_header::kPitchTuning] - kPitchTuningOffset;
  settings.startDelay = h[dump_header::kStartDelay];
  settings.lastValidFrame = highLowAt(h, dump_header::kLastValidFrame);
  settings.clampToRanges();
}

// The header of the document's dump. The bytes the editor does not interpret
// come from the dump the document was read from while the frame count is the
// one read, and are the fixed values otherwise.
void encodeHeader(const FseqDocument& document, std::span<std::uint8_t, kHeaderBlockSize> h) {
  // All fixed values and the document's settings are written first. The loaded header's
  // uninterpreted bytes overwrite them only at the end.
  const FseqSettings& settings = document.settings;
  h[dump_header::kSysExStart] = kSysExStart;
  h[dump_header::kManufacturer] = kYamaha;
  h[dump_header::kDeviceNumber] = kBulkDumpDevice;
  h[dump_header::kModel] = kFs1r;
  std::copy(kByteCountField.begin(), kByteCountField.end(), h.begin() + dump_header::kByteCount);
  std::copy(kFseqAddress.begin(), kFseqAddress.end(), h.begin() + dump_header::kAddress);
  const auto name = nameBytes(settings.fseqName);
  std::copy(name.begin(), name.end(), h.begin() + dump_header::kName);
  // Reserved bytes default to zero; the block at the end may replace them.
  std::fill_n(h.begin() + dump_header::kReserved, dump_header::kReservedLength, 0);
  putHighLow(h, dump_header::kLoopStart, settings.loopStart);
  putHighLow(h, dump_header::kLoopEnd, settings.loopEnd);
  h[dump_header::kLoopMode] = static_cast<std::uint8_t>(settings.loopMode);
  h[dump_header::kSpeedAdjust] = static_cast<std::uint8_t>(settings.speedAdjust);
  h[dump_header::kLevelSensitivity] = static_cast<std::uint8_t>(settings.levelSensitivity);
  h[dump_header::kPitchMode] = static_cast<std::uint8_t>(settings.pitchMode);
  h[dump_header::kNoteAssign] = static_cast<std::uint8_t>(settings.noteAssign);
  // A tuning of −63 becomes byte 0, and +63 becomes byte 126.
  h[dump_header::kPitchTuning] =
      static_cast<std::uint8_t>(settings.pitchTuning + kPitchTuningOffset);
  h[dump_header::kStartDelay] = static_cast<std::uint8_t>(settings.startDelay);
  // The code follows the document's frame count, not anything in loadedDump.
  h[dump_header::kFrameCountCode] = frameCountCode(document.frameCount);
  std::fill_n(h.begin() + dump_header::kReservedTail, dump_header::kReservedTailLength, 0);
  putHighLow(h, dump_header::kLastValidFrame, settings.lastValidFrame);

  const std::optional<LoadedDump>& loaded = document.loadedDump;
  // A dump whose frame count was changed, a new document, or a document read from a text file
  // (loadedDump empty) keeps the fixed values 10 64 and zeros.
  if (loaded && loaded->frameCount == document.frameCount) {
    for (const HeaderField& field : kUninterpretedHeaderFields) {
      for (std::size_t offset = field.offset; offset < field.offset + field.length; ++offset) {
        // A remembered byte with the top bit set is skipped, leaving the fixed value at that
        // offset, while its neighbours are still copied.
        if (isDataByte(loaded->headerBlock[offset])) h[offset] = loaded->headerBlock[offset];
      }
    }
  }
}

}  // namespace

// The header followed by the frame block: 41 + kFrameSize × frames + 2 bytes, which is 25643 for
// 512 frames.
std::vector<std::uint8_t> DumpBuffer::bytes() const {
  std::vector<std::uint8_t> all(headerBlock.begin(), headerBlock.end());
  all.insert(all.end(), frameBlock.begin(), frameBlock.end());
  return all;
}

// Sums the header from kChecksumFrom to the end of its span, then every frame byte, keeping only
// the low seven bits, and returns what brings the total to a multiple of 128. The outer mod 128
// turns a zero sum into 0 rather than 128. For example, header bytes 7F 01 sum to 128 and give 0;
// one more frame byte 05 gives 128 − 5 = 0x7B.
std::uint8_t dumpChecksum(std::span<const std::uint8_t> headerBlock,
                          std::span<const std::uint8_t> frameBytes) {
  unsigned sum = 0;
  for (std::size_t i = dump_header::kChecksumFrom; i < headerBlock.size(); ++i)
    sum = (sum + headerBlock[i]) % 128;
  for (std::uint8_t byte : frameBytes) sum = (sum + byte) % 128;
  return static_cast<std::uint8_t>((128 - sum) % 128);
}

DumpBuffer LoadBuffers(const FseqDocument& document, const UploadMixer& mixer, Report& report) {
  // The count is held to 1 … 512 so that it can index the 512-entry frame array. Frames beyond it
  // are not written.
  const auto frames = static_cast<std::size_t>(std::clamp(document.frameCount, 1, kMaxFrames));
  // Frames from this index on, such as those added after a 128-frame dump is raised to 512, are
  // encoded from their pairs alone.
  const std::size_t framesRead = document.loadedDump ? document.loadedDump->frames.size() : 0;

  DumpBuffer dump;
  encodeHeader(document, dump.headerBlock);
  // The two bytes after the frames hold the checksum and F7.
  dump.frameBlock.resize(frames * kFrameSize + 2);
  for (std::size_t k = 0; k < frames; ++k) {
    const FrameFrequencyBytes* asRead = k < framesRead ? &document.loadedDump->frames[k] : nullptr;
    encodeFrame(document.frames[k], mixer, asRead, dump.frameBlock.data() + k * kFrameSize);
  }
  const std::uint8_t checksum =
      dumpChecksum(dump.headerBlock, {dump.frameBlock.data(), frames * kFrameSize});
  dump.frameBlock[frames * kFrameSize] = checksum;
  dump.frameBlock[frames * kFrameSize + 1] = kSysExEnd;

  addLine(report, " ");
  addLine(report, "New CheckSum= " + hexByte(checksum) + " hex");
  return dump;
}

Report loadDump(std::span<const std::uint8_t> file, FseqDocument& document, UploadMixer& mixer) {
  // A file too short for a header throws before anything is read or changed, so the document and
  // mixer stay as they were.
  if (file.size() < kHeaderBlockSize) {
    throw FormatError("the file holds " + std::to_string(file.size()) +
                      " bytes, fewer than the 41 bytes of an Fseq dump header");
  }
  const std::span<const std::uint8_t, kHeaderBlockSize> header = file.first<kHeaderBlockSize>();
  const std::span<const std::uint8_t> rest = file.subspan(kHeaderBlockSize);

  // The frame block as read: at most one dump's worth, zero beyond the file's end.
  const std::size_t bytesRead = std::min(rest.size(), kMaxFrameBlockSize);
  // The block always has room for a full 512-frame dump and is zero-filled. So the checksum and F7
  // offsets of any frame count stay inside it even for a short file, and missing bytes read as 0.
  std::vector<std::uint8_t> frameBlock(kMaxFrameBlockSize, 0);
  std::copy_n(rest.begin(), bytesRead, frameBlock.begin());

  const std::uint8_t countCode = header[dump_header::kFrameCountCode];
  // Codes 0 … 3 give 128 … 512 frames; any other code is read as 512 and warned about below.
  const std::int32_t frameCount = countCode <= 3 ? (countCode + 1) * 128 : kMaxFrames;
  const auto frames = static_cast<std::size_t>(frameCount);
  // For example, 128 frames end 6402 bytes after the header.
  const std::size_t messageEnd = frames * kFrameSize + 2;  // frames, checksum, F7
  // Counts whole frames only: a file with 100 frames and 20 bytes of the 101st gives 100.
  const std::size_t framesPresent = std::min(frames, bytesRead / kFrameSize);
  // Computed over the padded block, so frames the file lacks count as zeros.
  const std::uint8_t checksum = dumpChecksum(header, {frameBlock.data(), frames * kFrameSize});

  Report report;
  addLine(report, "fseq Header: " + hexBytes(header));
  // Settings are decoded into a copy of the current ones, and the document is assigned only after
  // all reading. So the fields decodeSettings does not set keep their values.
  FseqSettings settings = document.settings;
  decodeSettings(header, settings);
  addLine(report, "fseq Name: " + settings.fseqName);
  addLine(report, "fseq Frames: " + std::to_string(frameCount));
  addLine(report, "---------------------");
  addLine(report, "Bytes Read: " + std::to_string(bytesRead));
  addLine(report, "CheckSum= " + hexByte(checksum) + " hex");

  // The device byte is not checked, as the xx in the warning shows.
  if (header[dump_header::kSysExStart] != kSysExStart ||
      header[dump_header::kManufacturer] != kYamaha || header[dump_header::kModel] != kFs1r) {
    addLine(report,
            "Warning: the file does not begin with F0 43 xx 5E, so it may not be an "
            "FS1R Fseq dump.");
  }
  if (countCode > 3) {
    addLine(report, "Warning: frame count code " + std::to_string(countCode) +
                        " is not 0 to 3; 512 frames were read.");
  }
  // Only one of these three branches runs, so the checksum and F7 are compared only when every
  // frame and both tail bytes are present.
  if (framesPresent < frames) {
    addLine(report, "Warning: the file holds only " + std::to_string(framesPresent) + " of the " +
                        std::to_string(frames) + " frames its header announces; frames " +
                        std::to_string(framesPresent + 1) + " to " + std::to_string(frames) +
                        " were set to 0.");
  } else if (bytesRead < messageEnd) {
    addLine(report, "Warning: the file ends before the checksum and F7.");
  } else {
    const std::uint8_t stored = frameBlock[frames * kFrameSize];
    if (stored != checksum) {
      addLine(report, "Warning: the stored checksum " + hexByte(stored) +
                          " hex differs from the computed " + hexByte(checksum) + " hex.");
    }
    const std::uint8_t end = frameBlock[messageEnd - 1];
    if (end != kSysExEnd) {
      addLine(report,
              "Warning: the message does not end with F7 (found " + hexByte(end) + " hex).");
    }
  }
  // Measured on rest, not bytesRead, so bytes past the 512-frame cap count too.
  if (rest.size() > messageEnd) {
    addLine(report, "Warning: " + std::to_string(rest.size() - messageEnd) +
                        " bytes after the end of the message were ignored.");
  }

  for (std::size_t k = 0; k < framesPresent; ++k) {
    reportFrameBytes(report, frameBlock.data() + k * kFrameSize);
  }
  // The tail line shows the checksum and F7 as read, or only the checksum when the file stops
  // right after it. The line is black, so it has no spans.
  if (framesPresent == frames && bytesRead > frames * kFrameSize) {
    ReportLine tail;
    appendBytes(tail, frameBlock.data() + frames * kFrameSize,
                std::min<std::size_t>(2, bytesRead - frames * kFrameSize), ReportColor::Black);
    report.push_back(std::move(tail));
  }

  // The header is kept whole, including bytes with the top bit set, which encodeHeader skips when
  // writing. Only the frames the file held get frequency bytes.
  LoadedDump loaded{frameCount, {}, {}};
  std::copy(header.begin(), header.end(), loaded.headerBlock.begin());
  for (std::size_t k = 0; k < framesPresent; ++k) {
    loaded.frames.push_back(frequenciesOf(frameBlock.data() + k * kFrameSize));
  }

  document.importedFrame = 0;
  document.settings = settings;
  document.frameCount = frameCount;
  // Frames after those present, up to the count, are reset to an empty frame; frames beyond the
  // count are left untouched.
  for (std::size_t k = 0; k < frames; ++k) {
    document.frames[k] = k < framesPresent
                             ? decodeFrame(loaded.frames[k], frameBlock.data() + k * kFrameSize)
                             : FseqFrame{};
  }
  // Moved only after the loop, because the loop reads loaded.frames.
  document.loadedDump = std::move(loaded);
  document.currentFrame = 1;
  mixer.reset();
  return report;
}

}  // namespace fseq
