/*
 * Hands out label fonts by family and pixel height. Before that, it registers three font files
 * from a fixed system folder with Qt's font database, once per process.
 */
#include "analyzer/display/label_font.h"

#include <QFontDatabase>
#include <mutex>

namespace tolk {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation2/";

void registerLiberationFonts() {
  static std::once_flag once;
  // call_once runs the registration a single time, even when several threads ask for a font at
  // once.
  std::call_once(once, [] {
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf",
                             "LiberationMono-Regular.ttf"}) {
      QFontDatabase::addApplicationFont(QString(kFontFolder) + file);
    }
  });
}

QString familyName(LabelFont family) {
  switch (family) {
    case LabelFont::Arial:
      return "Liberation Sans";
    case LabelFont::Times:
      return "Liberation Serif";
    case LabelFont::Courier:
      return "Liberation Mono";
  }
  // Reached only for a value outside the three enumerators.
  return "Liberation Sans";
}

}  // namespace

QFont labelFont(LabelFont family, int pixelHeight) {
  registerLiberationFonts();
  QFont font(familyName(family));
  // A height of zero or less becomes 1 pixel.
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

}  // namespace tolk
