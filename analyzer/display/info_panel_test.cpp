/*
 * Checks the four lines that infoPanelLines produces: the unit chosen for the band, the channel
 * wording, the rate times the multiplier and the file bits. It also checks that drawInfoPanel
 * draws a sunken box with text inside and leaves the outside untouched.
 */
#include "analyzer/display/info_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include "analyzer/display/panel_layout.h"

namespace tolk {
namespace {

InfoPanelFacts facts(int low, int high, int multiplier) {
  InfoPanelFacts f;
  f.lowBandLimit = low;
  f.highBandLimit = high;
  f.multiplier = multiplier;
  f.sampleRateHz = 48000;
  return f;
}

TEST(InfoPanel, BandIsShownInHertzKilohertzOrMegahertzByItsTop) {
  struct Case {
    int low, high, multiplier;
    const char* expected;
  };
  // Traced: 24000 x 4 = 96000 exceeds 48000, so it shows in kHz. 333333 x 3 = 999999 is not above
  // 999999, so it stays in kHz as "1000.0k". 50000 x 20 = 1000000 switches to MHz, and the low end
  // 1000 x 20 = 20000 then shows as "0.0m".
  const Case cases[] = {
      {0, 6000, 1, "0 to 6000"},         {100, 48000, 1, "100 to 48000"},
      {0, 24000, 4, "0.0k to 96.0k"},    {150, 25000, 2, "0.3k to 50.0k"},
      {0, 333333, 3, "0.0k to 1000.0k"}, {1000, 50000, 20, "0.0m to 1.0m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(infoPanelLines(facts(c.low, c.high, c.multiplier))[0].value, c.expected)
        << c.low << " " << c.high << " x" << c.multiplier;
  }
  EXPECT_EQ(infoPanelLines(facts(0, 6000, 1))[0].label, "Display Band (Hz) :");
}

TEST(InfoPanel, ChannelsRateAndFileBits) {
  InfoPanelFacts f = facts(0, 6000, 1);
  EXPECT_EQ(infoPanelLines(f)[1].value, "Monaural");
  f.stereo = true;
  const std::pair<ChannelSelect, const char*> channels[] = {
      {ChannelSelect::Dual, "Stereo"},
      {ChannelSelect::Left, "Stereo (Left)"},
      {ChannelSelect::Right, "Stereo (Right)"},
  };
  for (const auto& [select, text] : channels) {
    f.channelSelect = select;
    EXPECT_EQ(infoPanelLines(f)[1].value, text);
  }
  f.fileBits = 8;
  f.multiplier = 4;
  const std::vector<PanelLine> lines = infoPanelLines(f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].label, "Display Channels :");
  EXPECT_EQ(lines[2].label, "Sample Rate (Hz) :");
  // The 48000 Hz rate times the multiplier 4.
  EXPECT_EQ(lines[2].value, "192000");
  EXPECT_EQ(lines[3].label, "Sample Size (Bits) :");
  EXPECT_EQ(lines[3].value, "8");
  f.sampleRateHz = 800;
  f.multiplier = 1;
  // The rate is left-aligned in at least four characters, so 800 gains a trailing space.
  EXPECT_EQ(infoPanelLines(f)[2].value, "800 ");  // "%-4u"
}

TEST(InfoPanel, DrawnAsASunkenBoxWithBlackText) {
  const WindowGeometry g = layoutWindow(800, 600);
  const QRect box = panelBoxes(g).info;
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QColor face(212, 208, 200);
  QPainter painter(&image);
  drawInfoPanel(painter, box, g, facts(0, 6000, 1), face);
  painter.end();
  // The top and left edges come out black and the bottom and right edges white, with the interior
  // in the face colour.
  EXPECT_EQ(image.pixel(box.left() + 5, box.top()), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(box.left(), box.top() + 5), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(box.right(), box.bottom() - 5), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(box.left() + 5, box.bottom()), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(box.left() + 2, box.top() + 2), face.rgb());
  EXPECT_EQ(image.pixel(box.left() - 1, box.top() + 5), qRgb(0, 0, 255));  // outside untouched
  int dark = 0;
  for (int y = box.top() + 1; y < box.bottom(); ++y) {
    for (int x = box.left() + 1; x < box.right(); ++x) dark += qGray(image.pixel(x, y)) < 80;
  }
  // Counting dark pixels inside the box shows only that text was drawn, not which text.
  EXPECT_GT(dark, 100);  // four lines of text
}

}  // namespace
}  // namespace tolk
