/*
 * Paints the frames plot, one frame every two pixels from left to right. Formant and pitch
 * frequencies go in the upper band, and mixer-scaled formant levels in the lower band, over an
 * optional blue selection. frameX, frequencyY and levelY, with their inverses frameAtX and
 * framesPlotReadout, sit outside the anonymous namespace, so mouse positions map with the same
 * numbers as the drawing. Curves are painted in a fixed order: unvoiced frequencies, voiced
 * frequencies, pitch, unvoiced levels, then voiced levels. Later curves cover earlier ones.
 */
#include "editor/plots/frames_plot.h"

#include <QPainter>
#include <algorithm>
#include <functional>

#include "editor/model/rounding.h"
#include "editor/plots/plot_colors.h"

namespace fseq {

namespace {

constexpr int kPlotLeft = 5;
constexpr int kPlotTop = 5;
constexpr int kPlotRight = 1030;
constexpr int kFrequencyBaseY = 217;
constexpr int kVoicedFrequencyBaseY = 215;
constexpr int kLevelBaseY = 347;
constexpr int kLastFrequencyRow = 218;
constexpr int kLastLevelRow = 348;
constexpr double kGapHz = 10;  // a formant at or below this is drawn as a gap

int rounded(double value) {
  return static_cast<int>(roundHalfEven(value));
}

double hzOf(FreqPair pair) {
  return FreqValue2(pair.coarse, pair.fine);
}

// A frequency curve over frames 1 … frameCount; when `gaps`, a frame at or
// below kGapHz is joined to neither neighbour.
void drawFrequencyCurve(QPainter& painter, int frameCount, bool gaps, int baseY, int scale,
                        const std::function<FreqPair(int)>& pairOf) {
  std::optional<QPoint> previous;
  for (int f = 1; f <= frameCount; ++f) {
    const double hz = hzOf(pairOf(f));
    const QPoint point(frameX(f), baseY - rounded(hz / scale));
    // Clearing previous keeps the segments into and out of this frame from being drawn.
    if (gaps && hz <= kGapHz) {
      previous.reset();
      continue;
    }
    if (previous) painter.drawLine(*previous, point);
    previous = point;
  }
}

void drawLevelCurve(QPainter& painter, int frameCount, int mixPercent,
                    const std::function<int(int)>& levelOf) {
  // The curve joins each frame to the next with no gaps, so a single frame draws nothing.
  QPoint previous(frameX(1), levelY(levelOf(1), mixPercent));
  for (int f = 2; f <= frameCount; ++f) {
    const QPoint point(frameX(f), levelY(levelOf(f), mixPercent));
    painter.drawLine(previous, point);
    previous = point;
  }
}

void drawPlotArea(QPainter& painter) {
  const QRect area(QPoint(kPlotLeft, kPlotTop), QPoint(kPlotRight - 1, kFramesPlotBottomRow - 1));
  painter.fillRect(area, plot_colors::kNavy);
  painter.setPen(QPen(plot_colors::kHotLight, 3));
  painter.drawRect(area);
}

}  // namespace

int hzPerPixel(MaxFreq maxFreq) {
  // Each setting spans 200 pixels above the base: 15000 / 75, 10000 / 50, 8000 / 40 and 6000 / 30.
  switch (maxFreq) {
    case MaxFreq::Hz15000:
      return 75;
    case MaxFreq::Hz10000:
      return 50;
    case MaxFreq::Hz8000:
      return 40;
    case MaxFreq::Hz6000:
      break;
  }
  // Hz6000 and any value outside the listed cases both end up here.
  return 30;
}

int frameX(int frame) {
  // Frame 1 sits at x 7.
  return 2 * frame + kPlotLeft;
}

int frequencyY(double hz, MaxFreq maxFreq, bool voiced) {
  // Voiced frequencies use a base two pixels higher than the one used for unvoiced frequencies and
  // pitch.
  return (voiced ? kVoicedFrequencyBaseY : kFrequencyBaseY) - rounded(hz / hzPerPixel(maxFreq));
}

int levelY(int level, int mixPercent) {
  // Level 127 at 100% lands at 347 − 127 = 220.
  return rounded(kLevelBaseY - static_cast<double>(level) * mixPercent / 100);
}

int frameAtX(int x) {
  // The inverse of frameX, with ties going to even: x 7 gives frame 1, and x 8 gives 1.5, which
  // rounds to 2.
  return std::clamp(rounded((x - kPlotLeft) / 2.0), 1, kMaxFrames);
}

FramesPlotReadout framesPlotReadout(int y, MaxFreq maxFreq) {
  // Rows above 218 read as Hz; for example, y 17 at Hz6000 gives (217 − 17) × 30 = 6000. Rows 218
  // … 347 read as a level, and lower rows read as nothing.
  if (y < kLastFrequencyRow)
    return {rounded(double(kFrequencyBaseY - y) * hzPerPixel(maxFreq)), {}};
  if (y < kLastLevelRow) return {{}, kLevelBaseY - y};
  return {};
}

int highestFrequencyOfFirstFrame(const FseqDocument& document) {
  const FseqFrame& frame = document.frame(1);
  // Pitch and every voiced and unvoiced formant of frame 1 are compared for the maximum.
  double highest = hzOf(frame.pitch());
  for (int k = 0; k < kFormantCount; ++k) {
    highest = std::max({highest, hzOf(frame.voiced(k)), hzOf(frame.unvoiced(k))});
  }
  return rounded(highest);
}

QImage drawFramesPlot(const FramesPlotInput& input) {
  QImage image(kFramesPlotWidth, kFramesPlotHeight, QImage::Format_RGB32);
  image.fill(plot_colors::kWindow);
  QPainter painter(&image);
  drawPlotArea(painter);

  if (input.selection.shown) {
    painter.fillRect(QRect(QPoint(frameX(input.selection.frameA), kPlotTop),
                           QPoint(frameX(input.selection.frameB), kFramesPlotBottomRow)),
                     plot_colors::kBlue);
  }

  const auto& frames = input.document.frames;
  // At least one frame is drawn. Frames are counted from 1, so frame f is frames[f - 1].
  const int count = std::clamp(input.document.frameCount, 1, kMaxFrames);
  const int scale = hzPerPixel(input.maxFreq);
  auto frame = [&frames](int f) -> const FseqFrame& { return frames[f - 1]; };

  painter.setPen(QPen(plot_colors::kGreen, 1));
  for (int k = 0; k < kFormantCount; ++k) {
    if (!input.curves.unvoicedFreq[k]) continue;
    drawFrequencyCurve(painter, count, true, kFrequencyBaseY, scale,
                       [&](int f) { return frame(f).unvoiced(k); });
  }
  painter.setPen(QPen(plot_colors::kLime, 1));
  for (int k = 0; k < kFormantCount; ++k) {
    if (!input.curves.voicedFreq[k]) continue;
    drawFrequencyCurve(painter, count, true, kVoicedFrequencyBaseY, scale,
                       [&](int f) { return frame(f).voiced(k); });
  }
  if (input.curves.pitch) {
    painter.setPen(QPen(plot_colors::kRed, 1));
    // Pitch is drawn without gaps, so frames with a very low pitch still join the curve.
    drawFrequencyCurve(painter, count, false, kFrequencyBaseY, scale,
                       [&](int f) { return frame(f).pitch(); });
  }
  painter.setPen(QPen(plot_colors::kOrange, 1));
  for (int k = 0; k < kFormantCount; ++k) {
    if (!input.curves.unvoicedLevel[k]) continue;
    drawLevelCurve(painter, count, input.mixer.unvoicedPercent,
                   [&](int f) { return frame(f).unvoicedLevel(k); });
  }
  painter.setPen(QPen(plot_colors::kYellow, 1));
  for (int k = 0; k < kFormantCount; ++k) {
    if (!input.curves.voicedLevel[k]) continue;
    drawLevelCurve(painter, count, input.mixer.voicedPercent[k],
                   [&](int f) { return frame(f).voicedLevel(k); });
  }
  return image;
}

}  // namespace fseq
