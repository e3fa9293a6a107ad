/*
 * Finds, writes and recovers the fixed-size settings file across an ordered list of folders.
 * loadSettingsFile asks readImage about each folder's file in turn. It renames wrong-sized files
 * aside as *.bad and decodes the first full image over a base. saveSettingsFile encodes once and
 * hands the bytes to writeImage for each folder until one takes them. recoverSettings loads over
 * the current settings, then either adopts the file's last analysis values or resets the working
 * fields to recovery defaults.
 */
#include "analyzer/settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "analyzer/settings/settings_image.h"

namespace tolk {

namespace {

// Missing sends the loader on with the file untouched, WrongSize gets the file renamed aside, and
// Read means the vector holds a full image.
enum class ReadOutcome { Missing, WrongSize, Read };

// Reads the whole file, never through a link; WrongSize when it is not
// exactly one settings image long.
ReadOutcome readImage(const std::filesystem::path& file, std::vector<std::uint8_t>& image) {
  // O_NOFOLLOW makes open fail on a symbolic link, so a link is reported as Missing and is neither
  // read nor renamed.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return ReadOutcome::Missing;
  struct stat status {};
  ReadOutcome outcome = ReadOutcome::WrongSize;
  // The size is checked before reading, so a file one byte short or long (17475 or 17477) is never
  // decoded. If fstat fails, status stays zeroed, S_ISREG is false and the else branch reports
  // Missing.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      std::uint64_t(status.st_size) == kSettingsFileBytes) {
    image.assign(kSettingsFileBytes, 0);
    std::size_t done = 0;
    while (done < image.size()) {
      const ssize_t got = read(fd, image.data() + done, image.size() - done);
      // An interrupted read is retried. End of file or another error leaves done short, so the
      // outcome stays WrongSize.
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += std::size_t(got);
    }
    if (done == image.size()) outcome = ReadOutcome::Read;
  } else if (!S_ISREG(status.st_mode)) {
    outcome = ReadOutcome::Missing;
  }
  close(fd);
  return outcome;
}

// Loops because write may take only part of the buffer. On failure errno is left for the caller's
// message.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += std::size_t(put);
  }
  return true;
}

// The image into `folder`/tolk16.ini through a temporary file beside it;
// an empty text on success, else why it failed.
std::string writeImage(const std::filesystem::path& folder,
                       const std::vector<std::uint8_t>& image) {
  std::error_code ignored;
  // A failure here is not reported itself: if the folder can't be made, mkostemp fails below and
  // its errno becomes the message.
  std::filesystem::create_directories(folder, ignored);
  std::string temporary = (folder / (std::string(kSettingsFileName) + ".XXXXXX")).string();
  // The temporary file is made beside the target so the rename below replaces the old file in one
  // step; mkostemp fills in the six X characters in place.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string error;
  // fsync comes before the rename so the bytes are on disk before the name points at them. Only
  // the first error is kept.
  if (!writeAll(fd, image) || fsync(fd) != 0) error = std::strerror(errno);
  if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty()) {
    if (rename(temporary.c_str(), (folder / kSettingsFileName).c_str()) != 0) {
      error = std::strerror(errno);
    }
  }
  // Any failure after the temporary file exists removes it, leaving only the previous settings
  // file.
  if (!error.empty()) unlink(temporary.c_str());
  return error;
}

}  // namespace

LoadedSettings loadSettingsFile(const std::vector<std::filesystem::path>& folders,
                                const AnalysisSettings& base) {
  LoadedSettings result;
  for (const auto& folder : folders) {
    const auto file = folder / kSettingsFileName;
    std::vector<std::uint8_t> image;
    switch (readImage(file, image)) {
      case ReadOutcome::Missing:
        continue;
      case ReadOutcome::WrongSize: {
        // Kept aside rather than deleted: the user's calibration may be in it.
        auto bad = file;
        bad += ".bad";
        // If this rename fails the file stays in place and is not listed, and the next folder is
        // still tried.
        if (rename(file.c_str(), bad.c_str()) == 0) result.setAside.push_back(bad);
        continue;
      }
      case ReadOutcome::Read:
        // Decoded over `base`, so fields the image does not keep come from the caller.
        result.settings = decodeSettingsImage(image, base);
        result.valid = true;
        result.file = file;
        return result;
    }
  }
  // With no readable file the result is defaultSettings(), not `base`.
  result.settings = defaultSettings();
  return result;
}

SaveResult saveSettingsFile(const AnalysisSettings& settings,
                            const std::vector<std::filesystem::path>& folders) {
  const auto image = encodeSettingsImage(settings);
  SaveResult result;
  for (const auto& folder : folders) {
    // Each failure overwrites the error, so after the loop it holds the last folder's reason. A
    // success returns with the error empty.
    result.error = writeImage(folder, image);
    if (result.error.empty()) {
      result.file = folder / kSettingsFileName;
      return result;
    }
  }
  if (folders.empty()) result.error = "no folder to write the settings file in";
  return result;
}

AnalysisSettings recoverSettings(const AnalysisSettings& current,
                                 const std::vector<std::filesystem::path>& folders) {
  const LoadedSettings loaded = loadSettingsFile(folders, current);
  AnalysisSettings s = loaded.settings;
  if (loaded.valid) {
    s.fftSize = s.analysisFftSize;
    s.freqResolution = s.analysisFreqResolution;
    s.displayWidth = s.analysisDisplayWidth;
    s.lowBandLimit = s.analysisLowBandLimit;
    s.highBandLimit = s.analysisHighBandLimit;
    if (s.splCalibrated() && s.splGainLock == ids::kGainLockOn) {
      s.gainAttenuationDb = s.splCalGain;
    }
    // Automatic controls force the multiplier to 1, and Ultrasound controls keep the file's
    // multiplier and conversion. Any other mode takes both from `current`.
    if (s.controlsMode == ids::kAutomaticControls) {
      s.freqScaleMultiplier = 1;
    } else if (s.controlsMode != ids::kUltrasoundControls) {
      s.freqScaleMultiplier = current.freqScaleMultiplier;
      s.ultrasoundConversion = current.ultrasoundConversion;
    }
    return s;
  }
  // No valid file: start again from `current` so its calibration data survive, then reset the
  // working fields.
  s = current;
  s.runMode = 1;
  s.sampleBits = ids::kBits16;
  s.fftSize = 512;
  s.palette = ids::kPaletteCb;
  // The pair chosen follows the calibration state kept from `current`; the tests expect 30 to 120
  // when calibrated and 90 as the top otherwise.
  applyDefaultScrollLevels(s);
  s.scopeLevelMin = -60;
  s.scopeLevelMax = 120;
  s.gainAttenuationDb = 0;
  s.displayMode = ids::kScroll1;
  s.freqScale = ids::kLinear;
  s.channelSelect = ids::kDual;
  s.channelCount = ids::kMono;
  s.msPerColumn = 12;
  // The rate comes from the kept choice, so the 44 kHz choice gives 44100 even when
  // current.sampleRate was 0.
  s.sampleRate = sampleRateForChoice(s.sampleRateChoice);
  s.lowBandLimit = 0;
  s.highBandLimit = 6000;
  s.marker1Freq = 0;
  s.marker2Freq = 0;
  s.freqResolution = 0;
  s.pointerStyle = ids::kTargetBox;
  s.cursorFreqOffset = 0;
  return s;
}

}  // namespace tolk
