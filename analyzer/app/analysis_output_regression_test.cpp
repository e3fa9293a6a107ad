// The map logs and images tolk-cli makes of fixed, generated files, compared
// byte for byte (through their SHA-256) with the outputs the analysis gave
// when these checksums were taken. Work on the speed of the analysis must
// leave every one of them as it is; a change meant to alter the outputs
// takes new checksums, and says why.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "analyzer/analysis/test_wave.h"
#include "analyzer/app/tolk_cli.h"
#include "analyzer/dsp/fft.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

constexpr int kRateHz = 48000;
constexpr std::size_t kFrames = 3 * kRateHz + 1234;

// A repeatable noise: the top bits of a linear congruential sequence,
// evenly spread over -1 ... 1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Channel 0: a steady 440 Hz tone, a tone gliding from 500 to 5000 Hz, noise,
// and a loud burst that clips in the middle second. Channel 1: 2500 Hz that
// starts half a second in, over quieter noise of its own.
void writeMaterial(const std::filesystem::path& file, int channels) {
  std::vector<Noise> noise = {Noise(12345), Noise(987654)};
  std::vector<double> values(std::size_t(channels) * kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) {
    const double t = double(i) / kRateHz;
    const double glideHz = 500 + 1500 * t;
    const double burst = t > 1.4 && t < 1.6 ? 40000 * std::sin(2 * M_PI * 180 * t) : 0;
    values[i * channels] = 6000 * std::sin(2 * M_PI * 440 * t) +
                           3000 * std::sin(2 * M_PI * (500 + 750 * t) * t) * (glideHz < 5000) +
                           800 * noise[0].next() + burst;
    if (channels == 2) {
      values[i * 2 + 1] =
          (t > 0.5 ? 9000 * std::sin(2 * M_PI * 2500 * t) : 0) + 300 * noise[1].next();
    }
  }
  testing::writeTestWave(file, channels, kRateHz, kFrames, [&](int c, std::size_t i) {
    return std::clamp(values[i * channels + c], -32768.0, 32767.0);
  });
}

std::string sha256Of(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString();
}

std::string sha256Of(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = test_support::readBytes(file);
  return sha256Of(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// A map log names its sound file by its full path, which lies in a fresh
// temporary folder on every run: the checksum is taken with the bare name.
std::string mapLogSha256(const std::filesystem::path& file, const std::filesystem::path& wave) {
  QByteArray text = QByteArray::fromStdString(test_support::readText(file));
  const QByteArray path = QByteArray::fromStdString(wave.string());
  EXPECT_TRUE(text.contains(path));
  return sha256Of(text.replace(path, wave.filename().string().c_str()));
}

// The transform's last bits depend on the build: the vector kernel fuses its
// multiplies and adds where the compiler optimises fully, and rounds each of
// them otherwise. Some levels land on the other side of a rounding step, so
// each way of rounding has checksums of its own. It is told apart by the
// transform of a fixed block.
enum class TransformRounding { Separate, Fused, Unknown };

std::string transformFingerprint() {
  Noise noise(4242);
  std::vector<float> block(4096);
  for (float& sample : block) sample = float(10000 * noise.next());
  realFft(block, +1);
  return sha256Of(QByteArray(reinterpret_cast<const char*>(block.data()),
                             qsizetype(block.size() * sizeof(float))));
}

TransformRounding transformRounding(const std::string& fingerprint) {
  if (fingerprint == "43bcdc54e52ec23c988e7c40f0456093acd80e6e392406fa087a9cc9864eb406")
    return TransformRounding::Separate;
  if (fingerprint == "a31018d7ce3a89a459251bded7c7a5ffc6d239812d4ec2101d7bc7ce9cc4e184")
    return TransformRounding::Fused;
  return TransformRounding::Unknown;
}

struct Checksums {
  const char* mapLog;  // nullptr: the case writes no map log
  const char* image;
};

struct OutputCase {
  const char* name;
  int channels;
  std::vector<std::string> options;
  const char* imageName;
  Checksums separate;
  Checksums fused;
};

TEST(AnalysisOutputRegressionTest, MapLogsAndImagesOfFixedFilesKeepTheirBytes) {
  const std::string fingerprint = transformFingerprint();
  const TransformRounding rounding = transformRounding(fingerprint);
  ASSERT_NE(rounding, TransformRounding::Unknown)
      << "no checksums for the transform whose fixed block hashes to " << fingerprint;
  const std::vector<OutputCase> cases = {
      {"mono linear averaged",
       1,
       {"--fft", "4096", "--width", "1.5", "--averaging", "100", "--high", "8000"},
       "mono-linear.bmp",
       {"010454180419b09bbd4a8d84e119102351189218a0bce34aed5ade1b67665ccb",
        "5ba6eba743c82dd4e7b88efed6d204b0e366704e5bca8bb18f987f91529bef62"},
       {"010454180419b09bbd4a8d84e119102351189218a0bce34aed5ade1b67665ccb",
        "5ba6eba743c82dd4e7b88efed6d204b0e366704e5bca8bb18f987f91529bef62"}},
      {"mono log scale scroll 1",
       1,
       {"--scale", "log", "--width", "2", "--display", "scroll1", "--averaging", "50"},
       "mono-log.bmp",
       {"8fbf004e2fdf937e4870c1799add5f92ceebfd4b58760d7c324b22c481add303",
        "9b31fc4700a62fa6abae73f019bf47b34c7426d5e14927ffd7e5a88ad4cb0169"},
       {"44581604674c608bb18b7baa4e7554500556e6a5b89944c35633bcbf9096606a",
        "9b31fc4700a62fa6abae73f019bf47b34c7426d5e14927ffd7e5a88ad4cb0169"}},
      {"stereo dual log averaged",
       2,
       {"--scale", "log", "--fft", "2048", "--width", "1", "--averaging", "200"},
       "dual-log.bmp",
       {"2b987e2b6cf4d07fcbb3e4e4dfa5a5b7a8f8ca61b3139319cfb5f046b95c1283",
        "92122ff185ef20d787f512537d734019d9ab08b8dd4308657cb67a81016a4506"},
       {"2b987e2b6cf4d07fcbb3e4e4dfa5a5b7a8f8ca61b3139319cfb5f046b95c1283",
        "92122ff185ef20d787f512537d734019d9ab08b8dd4308657cb67a81016a4506"}},
      {"stereo right linear",
       2,
       {"--channel", "right", "--width", "2", "--levels", "-10:80", "--gain", "6"},
       "right-linear.bmp",
       {"01f2be8f3d78101018f71d75cd75547f005c3ef04e21d310a9df751077fde33e",
        "238e08f3ce07b6fc22ee8069e9ab37f97606acc6cfdc4122161ab606016b21ac"},
       {"7c1c9348daaf95f98bfc3ca7490ea97034c92f7965ce53ecaee161d1d9ad69ea",
        "fbd4b459bca0c7f2c475d99f3f7ea92975b71ada3a4ad5c246e1403bb23a499b"}},
      {"mono third octaves",
       1,
       {"--scale", "oct3", "--width", "1", "--fft", "4096", "--averaging", "30"},
       "mono-oct3.bmp",
       {"a25525a53ae33505026e8c7e56c15d666502a247fc8f63bfe6821e8ac0c3b1b2",
        "3116021747bb3faceeec1558d36526f183e2e64cee480f2fcae6877f95dafc1c"},
       {"92601d8a87a166bd99a5fb3c5d7917f0f39e7fa8ecd4c672fd838d55c480d537",
        "3116021747bb3faceeec1558d36526f183e2e64cee480f2fcae6877f95dafc1c"}},
      {"mono resampled jpeg",
       1,
       {"--width", "3", "--image-width", "900", "--quality", "85", "--fft", "8192"},
       "mono-small.jpg",
       {nullptr, "40e3701ab36ce1e79ed5ded1dcf1d6c1aec15d80a29a016f5a6da74aaced11b2"},
       {nullptr, "78d8554afd9f84e3270b8865624636344f2b75dca4c42838a1b60cd88ad23ff4"}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Checksums& expected = rounding == TransformRounding::Fused ? c.fused : c.separate;
    const test_support::TempDir dir;
    const auto wave = dir / "material.wav";
    writeMaterial(wave, c.channels);
    std::vector<std::string> args = {"analyze", wave.string(), "--image",
                                     (dir / c.imageName).string()};
    if (expected.mapLog) args.insert(args.end(), {"--maplog", (dir / "map.txt").string()});
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runTolkCli(
                  args, dir.path(), [] {}, out, err),
              0)
        << err.str();
    if (expected.mapLog) {
      EXPECT_EQ(mapLogSha256(dir / "map.txt", wave), expected.mapLog);
    }
    EXPECT_EQ(sha256Of(dir / c.imageName), expected.image);
  }
}

}  // namespace
}  // namespace tolk
