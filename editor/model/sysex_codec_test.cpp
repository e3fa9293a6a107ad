/*
 * Tests the Fseq dump codec in both directions. It checks the exact bytes LoadBuffers writes for
 * the header, frames, levels, names and checksum, the report and document changes loadDump makes,
 * and how damaged or too-short files are read. A second group loads the instrument-shaped dumps
 * from instrumentDump. It checks that bytes the document cannot represent come back unchanged,
 * that an edit touches only its own bytes and the checksum, and that no byte above 7F is written.
 * Helpers encode a document with a throwaway report, load bytes into a fresh document, and compare
 * or sum byte vectors without the codec.
 */
#include "editor/model/sysex_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "editor/model/errors.h"
#include "editor/model/frame_text.h"
#include "editor/model/instrument_dump_fixture.h"

namespace fseq {
namespace {

using ::testing::HasSubstr;

// The dump's bytes, with the report lines of LoadBuffers discarded; the mixer defaults to
// UploadMixer{}.
std::vector<std::uint8_t> dumpOf(const FseqDocument& document, const UploadMixer& mixer = {}) {
  Report report;
  return LoadBuffers(document, mixer, report).bytes();
}

std::vector<std::string> textsOf(const Report& report) {
  std::vector<std::string> texts;
  for (const ReportLine& line : report) texts.push_back(line.text);
  return texts;
}

// True only for a line that starts with "Warning: " and contains part, so other lines mentioning
// the text do not count.
bool hasWarning(const Report& report, const std::string& part) {
  for (const ReportLine& line : report) {
    if (line.text.starts_with("Warning: ") && line.text.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A sequence with something different in every field, so a lost or swapped
// value shows up in a round trip.
FseqDocument sampleDocument(std::int32_t frameCount) {
  FseqDocument document;
  document.frameCount = frameCount;
  document.settings.fseqName = "Vowels";
  document.settings.loopStart = 17;
  document.settings.loopEnd = 300;
  document.settings.loopMode = LoopMode::Round;
  document.settings.speedAdjust = 99;
  document.settings.levelSensitivity = 5;
  document.settings.pitchMode = PitchMode::Fixed;
  document.settings.noteAssign = 72;
  document.settings.pitchTuning = -20;
  document.settings.startDelay = 33;
  document.settings.lastValidFrame = 250;
  // Only frames 1 … frameCount are filled and later frames stay empty, so a loaded document with
  // the same count compares equal as a whole array.
  for (int k = 1; k <= frameCount; ++k) {
    FseqFrame& frame = document.frame(k);
    frame.setPitch({12 + k % 3, (k * 7) % 128});
    for (int j = 0; j < kFormantCount; ++j) {
      // Fine values and levels are taken mod 128, so each stays within 0 … 127.
      frame.setVoiced(j, {14 + j % 6, (k + 13 * j) % 128});
      frame.voicedLevel(j) = (k + 11 * j) % 128;
      frame.setUnvoiced(j, {17 + j % 4, (3 * k + j) % 128});
      frame.unvoicedLevel(j) = (2 * k + 5 * j) % 128;
    }
  }
  return document;
}

TEST(SysexCodec, DefaultDocumentDumpsAsTheFullSizeMessage) {
  const FseqDocument document;
  Report report;
  const std::vector<std::uint8_t> bytes = LoadBuffers(document, {}, report).bytes();

  // 41 header bytes, 512 × 50 frame bytes, the checksum and F7.
  ASSERT_EQ(bytes.size(), 25643u);
  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 41);
  // Loop end and last valid frame 512 are both 04 00; byte 63 is a pitch tuning of 0; code 3 means
  // 512 frames.
  const std::vector<std::uint8_t> expectedHeader = {
      0xF0, 0x43, 0x00, 0x5E, 0x10, 0x64, 0x60, 0x00, 0x00,  // start, address
      'f',  's',  'e',  'q',  ' ',  'N',  'a',  'm',         // first 8 characters of the name
      0,    0,    0,    0,    0,    0,    0,    0,           // reserved
      0x00, 0x00, 0x04, 0x00,                                // loop 0 … 512
      0,    0,    0,    0,    60,   63,   0,                 // mode … start delay
      0x03, 0x00, 0x00, 0x04, 0x00};                         // 512 frames, last valid 512
  EXPECT_EQ(header, expectedHeader);

  const std::vector<std::uint8_t> frame(bytes.begin() + 41, bytes.begin() + 91);
  // An empty frame: every frequency is the pair (0, 0), written 29 00, and every level 0 is stored
  // as 127 − 0 = 7F.
  std::vector<std::uint8_t> zeroFrame = {0x29, 0x00};
  zeroFrame.insert(zeroFrame.end(), 8, 0x29);
  zeroFrame.insert(zeroFrame.end(), 8, 0x00);
  zeroFrame.insert(zeroFrame.end(), 8, 0x7F);
  zeroFrame.insert(zeroFrame.end(), 8, 0x29);
  zeroFrame.insert(zeroFrame.end(), 8, 0x00);
  zeroFrame.insert(zeroFrame.end(), 8, 0x7F);
  EXPECT_EQ(frame, zeroFrame);

  // 1093 from the header plus 512 × 2729 from the frames leaves 69 modulo 128.
  EXPECT_EQ(bytes[25641], 0x3B);
  EXPECT_EQ(bytes[25642], 0xF7);
  // LoadBuffers adds exactly these two report lines.
  EXPECT_THAT(textsOf(report), ::testing::ElementsAre(" ", "New CheckSum= 3B hex"));
}

TEST(SysexCodec, SettingsAreWrittenAsHighAndLowBytes) {
  FseqDocument document;
  document.settings.loopEnd = 300;
  document.settings.pitchTuning = -63;
  document.settings.lastValidFrame = 512;
  document.frameCount = 128;
  const std::vector<std::uint8_t> bytes = dumpOf(document);
  ASSERT_EQ(bytes.size(), 6443u);
  // Loop end 300 = 2 × 128 + 44, written 02 2C.
  EXPECT_EQ(bytes[27], 0x02);
  EXPECT_EQ(bytes[28], 0x2C);
  // A tuning of −63 plus the offset 63 gives 0.
  EXPECT_EQ(bytes[34], 0x00);
  // Frame count code 0 stands for 128 frames.
  EXPECT_EQ(bytes[36], 0x00);
  // The last valid frame is written as set, 04 00, even though it lies above the 128-frame count.
  EXPECT_EQ(bytes[39], 0x04);
  EXPECT_EQ(bytes[40], 0x00);
}

TEST(SysexCodec, FrameCountCodes) {
  const std::pair<std::int32_t, std::uint8_t> cases[] = {{128, 0}, {256, 1}, {384, 2}, {512, 3}};
  for (const auto& [frames, code] : cases) {
    FseqDocument document;
    document.frameCount = frames;
    const std::vector<std::uint8_t> bytes = dumpOf(document);
    // 43 bytes for the header, checksum and F7, plus 50 per frame.
    EXPECT_EQ(bytes.size(), 43u + 50u * static_cast<std::size_t>(frames));
    EXPECT_EQ(bytes[36], code);
  }
}

TEST(SysexCodec, MixerScalesLevelsWithTiesToEvenAndClamps) {
  struct Case {
    std::int32_t level;
    std::int32_t voicedPercent;
    std::int32_t unvoicedPercent;
    std::uint8_t voicedByte;
    std::uint8_t unvoicedByte;
  };
  const Case cases[] = {
      {100, 50, 100, 77, 27},                             // 127 − 50 = 4D
      {100, 100, 150, 27, 0},                             // 127 − 150 is clamped to 0
      {5, 50, 50, 125, 125},                              // 2.5 rounds to 2
      {7, 50, 50, 123, 123},                              // 3.5 rounds to 4
      {127, 100, 100, 0, 0},  {-10, 100, 100, 127, 127},  // a level below 0 cannot pass silence
  };
  for (const Case& c : cases) {
    FseqDocument document;
    document.frame(1).voicedLevel(0) = c.level;
    document.frame(1).unvoicedLevel(0) = c.level;
    UploadMixer mixer;
    mixer.voicedPercent[0] = c.voicedPercent;
    mixer.unvoicedPercent = c.unvoicedPercent;
    const std::vector<std::uint8_t> bytes = dumpOf(document, mixer);
    // Offset 41 + 18 is frame 1's first voiced level, and 41 + 42 its first unvoiced level.
    EXPECT_EQ(bytes[41 + 18], c.voicedByte) << c.level << " at " << c.voicedPercent;
    EXPECT_EQ(bytes[41 + 42], c.unvoicedByte) << c.level << " at " << c.unvoicedPercent;
  }
}

TEST(SysexCodec, ChecksumMakesTheSumAMultipleOf128) {
  std::vector<std::uint8_t> header(41, 0);
  EXPECT_EQ(dumpChecksum(header, {}), 0x00);
  header[4] = 0x7F;
  header[5] = 0x01;  // sum 128
  EXPECT_EQ(dumpChecksum(header, {}), 0x00);
  header[0] = 0x55;  // bytes before offset 4 do not count
  const std::vector<std::uint8_t> frames = {0x05};
  // Bytes 4 and 5 sum to 128, which is 0 mod 128; the frame byte adds 5, and 128 − 5 = 123 = 0x7B.
  EXPECT_EQ(dumpChecksum(header, frames), 0x7B);
}

TEST(SysexCodec, NameIsCutToEightCharactersAndKeptToDataBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"fseq Name", "fseq Nam"}, {"ah", "ah"}, {"Caf\xC3\xA9 ola", "Caf? ola"}, {"", ""}};
  for (const auto& [typed, stored] : cases) {
    FseqDocument document;
    document.settings.fseqName = typed;
    const std::vector<std::uint8_t> bytes = dumpOf(document);
    // Header bytes 9 … 16 hold the name.
    std::string name(bytes.begin() + 9, bytes.begin() + 17);
    // The stored name is padded with NULs to eight bytes.
    EXPECT_EQ(name, stored + std::string(8 - stored.size(), '\0')) << typed;
    FseqDocument loaded;
    UploadMixer mixer;
    loadDump(bytes, loaded, mixer);
    // Reading stops at the first NUL, so the padding is gone.
    EXPECT_EQ(loaded.settings.fseqName, stored);
  }
}

TEST(SysexCodec, WrittenDumpComesBackByteForByte) {
  for (std::int32_t frames : {128, 384, 512}) {
    const FseqDocument original = sampleDocument(frames);
    const std::vector<std::uint8_t> bytes = dumpOf(original);

    FseqDocument loaded;
    UploadMixer mixer;
    // A non-default percentage, which loadDump must reset.
    mixer.voicedPercent[3] = 20;
    loadDump(bytes, loaded, mixer);

    EXPECT_EQ(loaded.frameCount, frames);
    EXPECT_EQ(loaded.settings, original.settings);
    // All 512 frames are compared, including those past the count, which both documents leave
    // empty.
    EXPECT_EQ(loaded.frames, original.frames);
    EXPECT_EQ(mixer, UploadMixer{});
    // The loaded document's remembered bytes are the codec's own encoding, so writing it again
    // gives the same dump.
    EXPECT_EQ(dumpOf(loaded), bytes);
  }
}

TEST(SysexCodec, LoadReportsHeaderCountsAndColouredFrames) {
  FseqDocument document = sampleDocument(128);
  const std::vector<std::uint8_t> bytes = dumpOf(document);
  FseqDocument loaded;
  // Non-default values that loadDump must reset to 1 and 0.
  loaded.currentFrame = 40;
  loaded.importedFrame = 7;
  UploadMixer mixer;
  const Report report = loadDump(bytes, loaded, mixer);

  // Six header lines, two lines per frame, and one tail line.
  ASSERT_EQ(report.size(), 6u + 2 * 128 + 1);
  // 0x56 is 'V', the first byte of the name.
  EXPECT_THAT(report[0].text, ::testing::StartsWith("fseq Header: F0 43 00 5E 10 64 60 00 00 56 "));
  EXPECT_EQ(report[0].text.size(), std::string("fseq Header: ").size() + 41 * 3);
  EXPECT_EQ(report[1].text, "fseq Name: Vowels");
  EXPECT_EQ(report[2].text, "fseq Frames: 128");
  EXPECT_EQ(report[3].text, "---------------------");
  // 128 × 50 frame bytes plus the checksum and F7.
  EXPECT_EQ(report[4].text, "Bytes Read: 6402");
  char stored[8];
  // The stored checksum, formatted the way the report formats it.
  std::snprintf(stored, sizeof stored, "%02X", bytes[41 + 6400]);
  EXPECT_EQ(report[5].text, std::string("CheckSum= ") + stored + " hex");

  // Frame 1: pitch red, voiced high bytes black, low bytes blue, levels green.
  const ReportLine& voiced = report[6];
  EXPECT_EQ(voiced.text.size(), 26u * 3);
  EXPECT_EQ(voiced.text.substr(0, 6), "5D 1C ");  // pitch (13, 7)
  // The pitch and high bytes take ten bytes, or 30 characters, so blue starts there. Each
  // eight-byte run is 24 characters, and the black high bytes get no span.
  EXPECT_THAT(voiced.spans, ::testing::ElementsAre(ColorSpan{0, 6, ReportColor::Red},
                                                   ColorSpan{30, 24, ReportColor::Blue},
                                                   ColorSpan{54, 24, ReportColor::Green}));
  const ReportLine& unvoiced = report[7];
  EXPECT_EQ(unvoiced.text.size(), 24u * 3);
  // The unvoiced line has no pitch, so blue starts right after the eight high bytes.
  EXPECT_THAT(unvoiced.spans, ::testing::ElementsAre(ColorSpan{24, 24, ReportColor::Blue},
                                                     ColorSpan{48, 24, ReportColor::Green}));
  // The last line holds the checksum and F7 in black.
  EXPECT_EQ(report.back().text, std::string(stored) + " F7 ");
  EXPECT_TRUE(report.back().spans.empty());

  EXPECT_EQ(loaded.currentFrame, 1);
  EXPECT_EQ(loaded.importedFrame, 0);
}

TEST(SysexCodec, SettingsOutsideTheControlRangesAreClamped) {
  std::vector<std::uint8_t> bytes = dumpOf(FseqDocument{});
  bytes[25] = 0x04;  // loop start 600
  bytes[26] = 0x58;
  bytes[31] = 9;     // level sensitivity
  bytes[34] = 127;   // pitch tuning 64
  bytes[35] = 120;   // start delay
  bytes[39] = 0x7F;  // last valid frame 16383
  FseqDocument loaded;
  UploadMixer mixer;
  loadDump(bytes, loaded, mixer);
  // Each out-of-range value comes back at the nearest end of its control's range.
  EXPECT_EQ(loaded.settings.loopStart, 512);
  EXPECT_EQ(loaded.settings.levelSensitivity, 7);
  EXPECT_EQ(loaded.settings.pitchTuning, 63);
  EXPECT_EQ(loaded.settings.startDelay, 99);
  EXPECT_EQ(loaded.settings.lastValidFrame, 512);
}

TEST(SysexCodec, DamagedDumpsAreReadWithAWarning) {
  // A valid 128-frame dump, which each case damages in one way.
  const std::vector<std::uint8_t> good = dumpOf(sampleDocument(128));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string warning;
    std::int32_t frameCount;
    int framesRead;
  };
  const auto changed = [&good](std::size_t offset, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[offset] = value;
    return bytes;
  };
  // Three stray bytes after F7.
  std::vector<std::uint8_t> trailing = good;
  trailing.insert(trailing.end(), {0xF0, 0x43, 0x00});
  std::vector<std::uint8_t> bigCode = dumpOf(sampleDocument(512));
  // A 512-frame dump with an out-of-range count code, which is read as 512 frames.
  bigCode[36] = 9;
  // 100 whole frames and 20 bytes of the 101st.
  const std::vector<std::uint8_t> shortFile(good.begin(), good.begin() + 41 + 50 * 100 + 20);
  // All 128 frames, but neither the checksum nor F7.
  const std::vector<std::uint8_t> noChecksum(good.begin(), good.begin() + 41 + 50 * 128);

  const Case cases[] = {
      {"foreign start", changed(1, 0x41), "does not begin with F0 43 xx 5E", 128, 128},
      {"wrong checksum", changed(41 + 6400, 0x00), "differs from the computed", 128, 128},
      {"missing F7", changed(41 + 6401, 0x00), "does not end with F7 (found 00 hex)", 128, 128},
      {"trailing bytes", trailing, "3 bytes after the end of the message were ignored", 128, 128},
      {"frame count code", bigCode, "frame count code 9 is not 0 to 3", 512, 512},
      {"short file", shortFile, "only 100 of the 128 frames", 128, 100},
      {"no checksum", noChecksum, "ends before the checksum and F7", 128, 128},
  };
  const FseqDocument expected = sampleDocument(512);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a filled 512-frame document, so frames the load must clear or keep differ from
    // empty frames.
    FseqDocument loaded = sampleDocument(512);
    UploadMixer mixer;
    const Report report = loadDump(c.bytes, loaded, mixer);
    EXPECT_TRUE(hasWarning(report, c.warning));
    EXPECT_EQ(loaded.frameCount, c.frameCount);
    EXPECT_THAT(textsOf(report),
                ::testing::Contains("fseq Frames: " + std::to_string(c.frameCount)));
    // Frames the file lacks must be empty; frames it held are not checked here.
    for (int k = 1; k <= c.frameCount; ++k) {
      if (k > c.framesRead) {
        ASSERT_EQ(loaded.frame(k), FseqFrame{}) << "frame " << k;
      }
    }
    // With a 128-frame count, frame 200 lies past the count and must still hold sampleDocument's
    // values.
    if (c.frameCount == 128) {
      EXPECT_EQ(loaded.frame(200), expected.frame(200)) << "frames past the count are kept";
    }
  }
}

TEST(SysexCodec, AnUndamagedDumpHasNoWarnings) {
  FseqDocument loaded;
  UploadMixer mixer;
  const Report report = loadDump(dumpOf(sampleDocument(256)), loaded, mixer);
  for (const ReportLine& line : report) EXPECT_FALSE(line.text.starts_with("Warning"));
}

TEST(SysexCodec, ContentShorterThanAHeaderIsRefusedAndChangesNothing) {
  FseqDocument document = sampleDocument(256);
  // Non-default state, to show that the refused load leaves it alone.
  document.currentFrame = 9;
  UploadMixer mixer;
  mixer.unvoicedPercent = 120;
  const FseqDocument before = document;
  // One byte short of a header.
  const std::vector<std::uint8_t> bytes(40, 0xF0);
  try {
    loadDump(bytes, document, mixer);
    FAIL() << "a 40-byte file was accepted";
  } catch (const FormatError& error) {
    EXPECT_THAT(error.what(), HasSubstr("40 bytes"));
  }
  EXPECT_EQ(document.frames, before.frames);
  EXPECT_EQ(document.settings, before.settings);
  EXPECT_EQ(document.currentFrame, 9);
  EXPECT_EQ(mixer.unvoicedPercent, 120);
}

// Dumps the instrument made: loaded and saved unchanged they come back as they
// were, and an edit changes only the bytes it has to.

FseqDocument loadedFrom(const std::vector<std::uint8_t>& bytes) {
  // A document read from bytes, with the report and mixer discarded.
  FseqDocument document;
  UploadMixer mixer;
  loadDump(bytes, document, mixer);
  return document;
}

std::set<std::size_t> changedOffsets(const std::vector<std::uint8_t>& a,
                                     const std::vector<std::uint8_t>& b) {
  std::set<std::size_t> offsets;
  // Only the common length is compared; the tests check sizes separately.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) offsets.insert(i);
  }
  return offsets;
}

// The Yamaha rule, summed here without the codec: the bytes from offset 4 up
// to and including the checksum add up to a multiple of 128.
bool checksumHolds(const std::vector<std::uint8_t>& dump) {
  unsigned sum = 0;
  // The condition i + 1 < size leaves out the final F7 but includes the checksum.
  for (std::size_t i = 4; i + 1 < dump.size(); ++i) sum += dump[i];
  return sum % 128 == 0;
}

TEST(SysexCodecInstrumentDump, LoadedAndSavedUnchangedComesBackByteForByte) {
  for (int frames : {128, 512}) {
    SCOPED_TRACE(frames);
    // The instrument-shaped dump for this count, with reserved bytes and frequency values the
    // editor's own encoding does not produce.
    const std::vector<std::uint8_t> original = fixtures::instrumentDump(frames);
    // The fixture must itself be valid before the codec is judged on it.
    ASSERT_TRUE(checksumHolds(original));
    const FseqDocument document = loadedFrom(original);
    EXPECT_EQ(document.frameCount, frames);
    // Frequencies between pairs, values below the lowest pair and non-zero reserved bytes all come
    // back unchanged.
    EXPECT_EQ(dumpOf(document), original);
    // Reading the same document again from its own dump changes nothing either.
    EXPECT_EQ(dumpOf(loadedFrom(dumpOf(document))), original);
  }
}

TEST(SysexCodecInstrumentDump, ValuesThePairsCannotHoldShowAsTheNearestPair) {
  const FseqDocument document = loadedFrom(fixtures::instrumentDump(128));
  // 60 3B lies between the pairs (13, 110) and (13, 111), which encode as 60 36 and 60 3A.
  EXPECT_EQ(document.frame(1).pitch(), (FreqPair{13, 111}));
  EXPECT_EQ(FS1RToFseq(13, 111), (DumpFreqBytes{0x60, 0x3A}));
  // 14 05 lies below the lowest pair and shows as it.
  EXPECT_EQ(FreqValue(document.frame(2).pitch().coarse, document.frame(2).pitch().fine),
            FreqValue(0, 0));
}

TEST(SysexCodecInstrumentDump, UninterpretedHeaderBytesStayWhileTheFrameCountIsTheOneRead) {
  const std::vector<std::uint8_t> original = fixtures::instrumentDump(128);
  struct Case {
    const char* name;
    std::function<void(FseqDocument&)> change;
    bool keepsHeader;
    bool keepsFrequencies;
  };
  // Changing the frame count drops the header bytes but keeps the frequencies, because frames 1 …
  // 128 still have their read bytes. Loading frame text or starting a new sequence leaves no
  // loaded dump, so both are lost.
  const Case cases[] = {
      {"unchanged", [](FseqDocument&) {}, true, true},
      {"settings edited", [](FseqDocument& d) { d.settings.fseqName = "Edited"; }, true, true},
      {"frame count changed", [](FseqDocument& d) { d.frameCount = 512; }, false, true},
      {"frame text loaded", [](FseqDocument& d) { loadFrameText(frameText(d), "same.txt", d); },
       false, false},
      {"a new sequence", [](FseqDocument& d) { d = FseqDocument{}; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FseqDocument document = loadedFrom(original);
    c.change(document);
    const std::vector<std::uint8_t> bytes = dumpOf(document);
    // At least the 128-frame size; the case with the raised count is larger.
    ASSERT_GE(bytes.size(), 6443u);
    EXPECT_TRUE(checksumHolds(bytes));
    // Offsets 4 … 5, 17 … 24 and 37 … 38 are the uninterpreted fields.
    const std::vector<std::uint8_t> byteCount(bytes.begin() + 4, bytes.begin() + 6);
    const std::vector<std::uint8_t> reserved(bytes.begin() + 17, bytes.begin() + 25);
    const std::vector<std::uint8_t> reservedTail(bytes.begin() + 37, bytes.begin() + 39);
    if (c.keepsHeader) {
      EXPECT_EQ(byteCount, (std::vector<std::uint8_t>{0x10, 0x19}));
      EXPECT_EQ(reserved,
                (std::vector<std::uint8_t>{0x00, 0x01, 0x20, 0x00, 0x7F, 0x00, 0x00, 0x0A}));
      EXPECT_EQ(reservedTail, (std::vector<std::uint8_t>{0x01, 0x7F}));
    } else {
      // Without the read header, the fixed byte count 10 64 and zero reserved bytes are written.
      EXPECT_EQ(byteCount, (std::vector<std::uint8_t>{0x10, 0x64}));
      EXPECT_EQ(reserved, std::vector<std::uint8_t>(8, 0));
      EXPECT_EQ(reservedTail, std::vector<std::uint8_t>(2, 0));
    }
    const std::size_t pitch = fixtures::kOffGridPitch;
    // Checked only where frame 1 still holds the pair read from 60 3B; the new sequence has
    // another pitch.
    if (document.frame(1).pitch() == FreqPair{13, 111}) {
      // The low byte shows which bytes were written: 3B kept from the file, or 3A, the encoding of
      // (13, 111).
      EXPECT_EQ(bytes[pitch + 1], c.keepsFrequencies ? 0x3B : 0x3A);
    }
  }
}

TEST(SysexCodecInstrumentDump, EditingOneValueChangesOnlyItsBytesAndTheChecksum) {
  const std::vector<std::uint8_t> original = fixtures::instrumentDump(128);
  // The checksum sits just before F7.
  const std::size_t checksum = original.size() - 2;
  // Offset of frame k's first byte: 41 header bytes, then 50 per frame.
  const auto frameAt = [](int k) { return std::size_t{41} + 50 * std::size_t(k - 1); };
  struct Case {
    const char* name;
    std::function<void(FseqDocument&)> edit;
    std::set<std::size_t> changed;
    std::vector<std::uint8_t> written;  // the bytes at the changed offsets before the checksum
  };
  const Case cases[] = {
      {"pitch of frame 1 (between two pairs)",
       [](FseqDocument& d) {
         // The new pair replaces the bytes 60 3B, which lie between two pairs, with its own
         // encoding 61 00.
         d.frame(1).setPitch({14, 0});
       },
       {frameAt(1), frameAt(1) + 1, checksum},
       {0x61, 0x00}},
      {"F3 of frame 60",
       [](FseqDocument& d) {
         // F3 is index 2, with its high byte at +2 + 2 and its low byte at +10 + 2; the pair is
         // written 6A 7F.
         d.frame(60).setVoiced(2, {16, 64});
       },
       {frameAt(60) + 2 + 2, frameAt(60) + 10 + 2, checksum},
       {0x6A, 0x7F}},
      {"UF8 of frame 128 (below the lowest pair)",
       [](FseqDocument& d) {
         // UF8 is index 7. The fixture put this value below the lowest pair, and after the edit
         // its bytes become 29 00.
         d.frame(128).setUnvoiced(7, {0, 0});
       },
       {frameAt(128) + 26 + 7, frameAt(128) + 34 + 7, checksum},
       {0x29, 0x00}},
      {"level L2 of frame 5",
       [](FseqDocument& d) { d.frame(5).voicedLevel(1) = 100; },
       {frameAt(5) + 18 + 1, checksum},
       {27}},
      {"pitch of frame 1 edited and set back",
       [](FseqDocument& d) {
         // Setting the read pair again restores the match with the read bytes, so nothing changes;
         // the comparison is on values, not on whether an edit happened.
         const FreqPair read = d.frame(1).pitch();
         d.frame(1).setPitch({14, 0});
         d.frame(1).setPitch(read);
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FseqDocument document = loadedFrom(original);
    c.edit(document);
    const std::vector<std::uint8_t> bytes = dumpOf(document);
    ASSERT_EQ(bytes.size(), original.size());
    // Only the edited bytes and the checksum may differ.
    EXPECT_EQ(changedOffsets(original, bytes), c.changed);
    std::vector<std::uint8_t> written;
    for (std::size_t offset : c.changed) {
      if (offset != checksum) written.push_back(bytes[offset]);
    }
    EXPECT_EQ(written, c.written);
    // The re-encoded checksum still satisfies the rule.
    EXPECT_TRUE(checksumHolds(bytes));
  }
}

TEST(SysexCodecInstrumentDump, BytesAMessageCannotCarryAreNotWrittenBack) {
  std::vector<std::uint8_t> damaged = fixtures::instrumentDump(128);
  // Bytes with the top bit set, one in each reserved run; they must not be copied back.
  damaged[20] = 0x85;                      // reserved
  damaged[38] = 0x90;                      // reserved
  damaged[fixtures::kOffGridPitch] = 0xA0;  // pitch high byte
  const FseqDocument document = loadedFrom(damaged);
  const std::vector<std::uint8_t> bytes = dumpOf(document);
  // From offset 1 up to the byte before F7, every byte must be a data byte.
  for (std::size_t i = 1; i + 1 < bytes.size(); ++i) ASSERT_LE(bytes[i], 0x7F) << "offset " << i;
  EXPECT_EQ(bytes[20], 0x00);
  EXPECT_EQ(bytes[38], 0x00);
  EXPECT_EQ(bytes[37], 0x01);                      // its neighbour is still kept
  EXPECT_EQ(bytes[fixtures::kOffGridPitch], 0x7F);  // the pair A0 3B gives lies above the scale
  EXPECT_TRUE(checksumHolds(bytes));
}

}  // namespace
}  // namespace fseq
