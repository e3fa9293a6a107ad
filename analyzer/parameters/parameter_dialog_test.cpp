/*
 * Tests the windowless parameter dialog by building it from default settings plus a 60 s wave file
 * or a plain scan context, acting on it through chooseRadio, scroll, finishEdit and reset, and
 * reading back control states, the working settings and what accept() returns. Each test opens a
 * fresh dialog through the open helper, so no state carries over between cases. The expected
 * numbers trace the dialog's couplings: FFT size against resolution and rate, band limits against
 * the Nyquist frequency and each other, display width against time per column, the level pair, and
 * the ultrasound scaling of times and frequencies.
 */
#include "analyzer/parameters/parameter_dialog.h"

#include <gtest/gtest.h>

#include "analyzer/analysis/test_wave.h"
#include "analyzer/parameters/control_ids.h"

namespace tolk {
namespace {

using namespace controls;
using T = DialogTemplate;
using A = ScrollAction;

// A 60 s wave file.
DialogContext fileContext(int rateHz, int channels) {
  // The data size is rate × channels × 2 bytes per 16-bit sample × 60 s, so the file lasts 60 s;
  // at 48000 Hz mono that is 5 760 000 bytes.
  WaveFileInfo wave;
  wave.channels = std::uint16_t(channels);
  wave.sampleRateHz = std::uint32_t(rateHz);
  wave.bitsPerSample = 16;
  wave.dataBytes = std::uint32_t(rateHz * channels * 2 * 60);
  return DialogContext::forWave(wave, testing::thousandColumnLayout());
}

// Scan Input has no wave file, so only the layout is set; the rate, channel and segment fields
// keep their defaults.
DialogContext scanContext() {
  DialogContext context;
  context.layout = testing::thousandColumnLayout();
  return context;
}

// Starting in Scroll1 puts every test in the scroll family unless it picks a Scope mode itself.
AnalysisSettings startSettings() {
  AnalysisSettings s = defaultSettings();
  s.displayMode = ids::kScroll1;
  return s;
}

// The template decides the context: Scan Input templates get the scan context and ignore rateHz
// and channels, while the others get a 60 s file, 48000 Hz mono by default.
ParameterDialog open(T dialog, AnalysisSettings s = startSettings(), int rateHz = 48000,
                     int channels = 1) {
  return ParameterDialog(dialog, s,
                         isScanInput(dialog) ? scanContext() : fileContext(rateHz, channels));
}

// control() uses map::at, so asking for a box the template lacks throws instead of returning empty
// text.
std::string text(const ParameterDialog& d, int id) {
  return d.control(id).text;
}

// Ultrasound controls get their own template only for Analyze; Scan Input falls back to the
// automatic template and Scan File to its automatic one.
TEST(DialogTemplates, EachRunOpensItsTemplate) {
  struct Case {
    AnalysisRun run;
    int controls;
    T expected;
  };
  for (const Case c :
       {Case{AnalysisRun::ScanInput, ids::kAutomaticControls, T::ScanInputAutomatic},
        Case{AnalysisRun::ScanInput, ids::kManualControls, T::ScanInputManual},
        Case{AnalysisRun::ScanInput, ids::kUltrasoundControls, T::ScanInputAutomatic},
        Case{AnalysisRun::ScanFile, ids::kManualControls, T::ScanFileManual},
        Case{AnalysisRun::ScanFile, ids::kUltrasoundControls, T::ScanFileAutomatic},
        Case{AnalysisRun::AnalyzeFile, ids::kAutomaticControls, T::AnalyzeAutomatic},
        Case{AnalysisRun::AnalyzeFile, ids::kManualControls, T::AnalyzeManual},
        Case{AnalysisRun::AnalyzeFile, ids::kUltrasoundControls, T::AnalyzeUltrasound}}) {
    // Streaming the expected value as an int labels which case failed.
    EXPECT_EQ(templateFor(c.run, c.controls), c.expected) << int(c.expected);
  }
}

// has() reports only controls of the opened template, so absent ids show what each template leaves
// out.
TEST(DialogTemplates, EachTemplateHasItsControls) {
  const ParameterDialog scanInput = open(T::ScanInputAutomatic);
  for (const int id : {ids::kRate96k, ids::kRecordTrigger, kTriggerBar, kAutoResolutionEdit,
                       ids::kOctave3, ids::kScope2, kWidthBar}) {
    EXPECT_TRUE(scanInput.has(id)) << id;
  }
  for (const int id : {kBeginEdit, kResolutionBar, ids::kFft512, kLevelMaxBar, kCursorOffsetEdit}) {
    EXPECT_FALSE(scanInput.has(id)) << id;
  }
  const ParameterDialog analyze = open(T::AnalyzeManual);
  EXPECT_TRUE(analyze.has(kBeginEdit));
  EXPECT_TRUE(analyze.has(ids::kFft16384));
  EXPECT_FALSE(analyze.has(ids::kOctave3));
  EXPECT_FALSE(analyze.has(ids::kScope1));
  EXPECT_FALSE(analyze.has(ids::kSignal));
  const ParameterDialog ultrasound = open(T::AnalyzeUltrasound);
  EXPECT_FALSE(ultrasound.has(ids::kLinear));
  EXPECT_TRUE(ultrasound.has(kMultiplierBar));
  EXPECT_TRUE(ultrasound.has(ids::kConversionTimeExp));
}

// At 48000 Hz a 4096-point bin is 11.72 Hz, so 15 Hz is 1.28 bins, stored as 13 tenths; 10 s over
// 1000 columns gives 10 ms per column.
TEST(AutomaticResolution, TheWorkedExampleGives15HzAt4096Points) {
  const ParameterDialog d = open(T::ScanInputAutomatic);
  EXPECT_FLOAT_EQ(d.automaticResolution(), 15);
  EXPECT_EQ(text(d, kAutoResolutionEdit), "15.0");
  const AnalysisSettings s = d.accept().settings;
  EXPECT_EQ(s.fftSize, 4096);
  EXPECT_FLOAT_EQ(s.freqResolution, 15);
  EXPECT_EQ(s.resolutionTenths, 13);
  EXPECT_FLOAT_EQ(s.msPerColumn, 10);
}

// Each case acts on a fresh automatic Scan File dialog at 48000 Hz, then checks the shown
// resolution and the FFT size that OK commits.
TEST(AutomaticResolution, FollowsTheBandWidthAndScale) {
  struct Case {
    const char* name;
    std::function<void(ParameterDialog&)> act;
    const char* shown;
    int fftSize;
  };
  const Case cases[] = {
      {"LogScale", [](ParameterDialog& d) { d.chooseRadio(ids::kLog); }, "20.0", 4096},
      // 3 s over 1000 columns: 3 ms per column, at least 1000 / 36 = 27.8 Hz,
      // 2048 points (23.4 Hz bins).
      {"ShortDisplay",
       [](ParameterDialog& d) {
         // Seven page clicks of 1 s each take the 10 s width down to 3 s.
         for (int i = 0; i < 7; ++i) d.scroll(kWidthBar, A::PageLower);
       },
       "27.8", 2048},
      // 0 ... 4000 Hz: 10 Hz, 8192 points (5.86 Hz bins).
      {"NarrowBand",
       [](ParameterDialog& d) {
         // Twenty page clicks of 100 Hz each take the high limit from 6000 to 4000 Hz.
         for (int i = 0; i < 20; ++i) d.scroll(kHighBandBar, A::PageLower);
       },
       "10.0", 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterDialog d = open(T::ScanFileAutomatic);
    c.act(d);
    EXPECT_EQ(text(d, kAutoResolutionEdit), c.shown);
    EXPECT_EQ(d.accept().settings.fftSize, c.fftSize);
  }
}

// With freshAnalysis false the stored 42.5 Hz is shown as it is; the default context is fresh, so
// the same settings show the recomputed 15.0.
TEST(AutomaticResolution, AnalyzeKeepsTheStoredResolutionForTheSameFile) {
  AnalysisSettings s = startSettings();
  s.freqResolution = 42.5f;
  DialogContext again = fileContext(48000, 1);
  again.freshAnalysis = false;
  const ParameterDialog reanalysis(T::AnalyzeAutomatic, s, again);
  EXPECT_EQ(text(reanalysis, kAutoResolutionEdit), "42.5");
  const ParameterDialog fresh = open(T::AnalyzeAutomatic, s);
  EXPECT_EQ(text(fresh, kAutoResolutionEdit), "15.0");
}

// Each case checks that exactly one size radio is checked and that the box, the bar and the
// committed tenths agree.
TEST(ManualResolution, TheFftRadiosFollowTheResolution) {
  struct Case {
    const char* name;
    std::function<void(ParameterDialog&)> act;
    int checkedRadio;
    const char* resolution;
    int tenths;
  };
  const Case cases[] = {
      // A = 15 Hz on opening a fresh Scan Input: 4096 points, 13 tenths of 11.72 Hz.
      {"Opening", [](ParameterDialog&) {}, kFft4096, "15.0", 13},
      {"LogScale", [](ParameterDialog& d) { d.chooseRadio(ids::kLog); }, kFft4096, "20.0", 17},
      // 22050 Hz: 15 Hz needs 2048 points of 10.77 Hz, 14 tenths.
      {"Rate22k", [](ParameterDialog& d) { d.chooseRadio(ids::kRate22k); }, kFft2048, "15.0", 14},
      // 0 ... 500 Hz at 22050 Hz: the 10 ms columns ask for 8.3 Hz, 4096
      // points of 5.38 Hz, 15 tenths.
      {"NarrowBandAt22k",
       [](ParameterDialog& d) {
         // Dragging to 100 sets the high limit to 500 Hz before the rate changes, so the narrow
         // band drives the resolution at 22050 Hz.
         d.scroll(kHighBandBar, A::Drag, 100);
         d.chooseRadio(ids::kRate22k);
       },
       kFft4096, "8.3", 15},
      // The same 13 tenths of a 46.875 Hz bin.
      {"Radio1024", [](ParameterDialog& d) { d.chooseRadio(kFft1024); }, kFft1024, "60.9", 13},
      {"BarArrow", [](ParameterDialog& d) { d.scroll(kResolutionBar, A::LineHigher); }, kFft4096,
       "16.4", 14},
      {"BarPageToTop",
       [](ParameterDialog& d) {
         // Ten page clicks reach the bar's top, 100 tenths or ten bins of 11.72 Hz, shown as
         // 117.2.
         for (int i = 0; i < 10; ++i) d.scroll(kResolutionBar, A::PageHigher);
       },
       kFft4096, "117.2", 100},
      {"BarDragToBottom", [](ParameterDialog& d) { d.scroll(kResolutionBar, A::Drag, 3); },
       kFft4096, "11.7", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterDialog d = open(T::ScanInputManual);
    c.act(d);
    // The loop walks every id from kFft512 to kFft16384, so any second checked radio in that range
    // fails.
    for (int radio = kFft512; radio <= kFft16384; ++radio) {
      EXPECT_EQ(d.control(radio).checked, radio == c.checkedRadio) << radio;
    }
    EXPECT_EQ(text(d, kResolutionEdit), c.resolution);
    EXPECT_EQ(d.control(kResolutionBar).value, c.tenths);
    // The tenths committed on OK must be the ones the bar shows.
    EXPECT_EQ(d.accept().settings.resolutionTenths, c.tenths);
  }
}

// fftSize 0 means no size has been chosen yet, so opening picks 512 points, one 93.75 Hz bin at
// 48000 Hz, and raises the 1 Hz resolution to that bin (10 tenths).
TEST(ManualResolution, OpeningRaisesAResolutionBelowOneBin) {
  AnalysisSettings s = startSettings();
  s.fftSize = 0;  // first start: no size yet
  s.freqResolution = 1;
  const ParameterDialog d = open(T::AnalyzeManual, s);
  EXPECT_TRUE(d.control(kFft512).checked);
  EXPECT_EQ(text(d, kResolutionEdit), "93.8");
  EXPECT_EQ(d.control(kResolutionBar).value, 10);
}

// Each case commits and checks the band limits; the high box must show the committed high limit.
TEST(BandLimits, NeverAboveTheNyquistFrequency) {
  struct Case {
    const char* name;
    T dialog;
    int rateHz;
    int storedHigh;
    std::function<void(ParameterDialog&)> act;
    int low;
    int high;
  };
  // none leaves the dialog as opened, so those cases check only the limits applied on opening.
  auto none = [](ParameterDialog&) {};
  const Case cases[] = {
      {"FileAt22k", T::AnalyzeAutomatic, 22050, 20000, none, 0, 11025},
      {"ManualFileAt22k", T::AnalyzeManual, 22050, 20000, none, 0, 11025},
      {"ScanFileAt8k", T::ScanFileManual, 8000, 6000, none, 0, 4000},
      {"ScanInput96kCapsAt24k", T::ScanInputAutomatic, 0, 30000,
       [](ParameterDialog& d) { d.chooseRadio(ids::kRate96k); }, 0, 24000},
      {"ScanInputRate22k", T::ScanInputAutomatic, 0, 20000,
       [](ParameterDialog& d) { d.chooseRadio(ids::kRate22k); }, 0, 11025},
      {"ManualScanInputRate44k", T::ScanInputManual, 0, 23000,
       [](ParameterDialog& d) { d.chooseRadio(ids::kRate44k); }, 0, 22050},
      {"ArrowAtTheTop", T::ScanFileAutomatic, 44100, 22050,
       [](ParameterDialog& d) { d.scroll(kHighBandBar, A::PageHigher); }, 0, 22050},
      {"DragToTheEnd", T::AnalyzeManual, 44100, 6000,
       [](ParameterDialog& d) { d.scroll(kHighBandBar, A::Drag, 30000); }, 0, 22050},
      {"LogScale", T::ScanFileAutomatic, 44100, 6000,
       [](ParameterDialog& d) { d.chooseRadio(ids::kLog); }, 20, 22050},
  };
  // Each case stores a high limit that may exceed the Nyquist frequency of the file or of the
  // chosen rate.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.highBandLimit = c.storedHigh;
    // A stored limit above 24000 Hz comes with the 96k rate choice, so the Scan Input case begins
    // from a rate that allows it.
    if (c.storedHigh > 24000) s.sampleRateChoice = ids::kRate96k;
    ParameterDialog d = open(c.dialog, s, c.rateHz);
    // In the Scan Input cases rateHz is 0 and unused; the rate comes from the radio chosen here.
    c.act(d);
    const AnalysisSettings committed = d.accept().settings;
    EXPECT_EQ(committed.lowBandLimit, c.low);
    EXPECT_EQ(committed.highBandLimit, c.high);
    EXPECT_EQ(text(d, kHighBandEdit), std::to_string(c.high));
  }
}

// ScanFileManual at 48000 Hz: the bars move 10 Hz per arrow and 100 Hz per page, and keep high at
// least 500 Hz above low.
TEST(BandLimits, ScrollRulesKeepA500HzGap) {
  struct Case {
    const char* name;
    int low;
    int high;
    int bar;
    A action;
    int position;
    int expectedLow;
    int expectedHigh;
  };
  const Case cases[] = {
      {"LowArrowDownFromZero", 0, 6000, kLowBandBar, A::LineLower, 0, 20, 6000},
      {"LowDragToLeftEnd", 300, 6000, kLowBandBar, A::Drag, 0, 0, 6000},
      {"LowDragRoundsDown", 0, 6000, kLowBandBar, A::Drag, 1237, 1230, 6000},
      {"LowPageUpRounds", 130, 6000, kLowBandBar, A::PageHigher, 0, 200, 6000},
      {"LowPushesHigh", 5450, 6000, kLowBandBar, A::PageHigher, 0, 5500, 6000},
      {"LowArrowPushesHigh", 5500, 6000, kLowBandBar, A::LineHigher, 0, 5510, 6010},
      {"LowNeverAboveNyquistLessGap", 23550, 24000, kLowBandBar, A::PageHigher, 0, 23500, 24000},
      {"HighArrowDownPushesLow", 5500, 6000, kHighBandBar, A::LineLower, 0, 5490, 5990},
      {"HighNotBelow500", 0, 540, kHighBandBar, A::PageLower, 0, 0, 500},
      {"HighPageDownRounds", 0, 6050, kHighBandBar, A::PageLower, 0, 0, 5900},
      {"HighDragNotBelow500", 0, 6000, kHighBandBar, A::Drag, 120, 0, 500},
  };
  // Each case starts from its own low and high limits and makes one move on one bar.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.lowBandLimit = c.low;
    s.highBandLimit = c.high;
    ParameterDialog d = open(T::ScanFileManual, s);
    // A drag uses position; the arrow and page cases pass 0, which scroll ignores for them.
    d.scroll(c.bar, c.action, c.position);
    EXPECT_EQ(d.working().lowBandLimit, c.expectedLow);
    EXPECT_EQ(d.working().highBandLimit, c.expectedHigh);
    // The low bar's value must follow the working low limit after every move.
    EXPECT_EQ(d.control(kLowBandBar).value, c.expectedLow);
  }
}

// AnalyzeManual lets the two limits meet: from 5 and 1000 Hz, one arrow takes low to 0, a drag of
// low to 1500 carries high along, and a page takes high from 1000 to 900.
TEST(BandLimits, ManualAnalyzeKeepsNoGap) {
  struct Case {
    const char* name;
    int bar;
    A action;
    int position;
    int expectedLow;
    int expectedHigh;
  };
  const Case cases[] = {
      {"LowArrowDownToZero", kLowBandBar, A::LineLower, 0, 0, 1000},
      {"LowUpToHigh", kLowBandBar, A::Drag, 1500, 1500, 1500},
      {"HighDownToLow", kHighBandBar, A::Drag, 3, 0, 0},
      {"HighPageDownRounds", kHighBandBar, A::PageLower, 0, 5, 900},
  };
  // Each case opens a fresh dialog at low 5, high 1000 Hz.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.lowBandLimit = 5;
    s.highBandLimit = 1000;
    ParameterDialog d = open(T::AnalyzeManual, s);
    d.scroll(c.bar, c.action, c.position);
    EXPECT_EQ(d.working().lowBandLimit, c.expectedLow);
    EXPECT_EQ(d.working().highBandLimit, c.expectedHigh);
  }
}

// On the log scale the low bar spans 20 to 1000 Hz; one page from 20 gives 120, rounded down to
// 100.
TEST(BandLimits, LogScaleDisablesTheHighBar) {
  ParameterDialog d = open(T::ScanFileAutomatic, startSettings(), 44100);
  d.chooseRadio(ids::kLog);
  EXPECT_FALSE(d.control(kHighBandBar).enabled);
  EXPECT_EQ(d.control(kLowBandBar).minimum, 20);
  EXPECT_EQ(d.control(kLowBandBar).maximum, 1000);
  d.scroll(kLowBandBar, A::PageHigher);
  EXPECT_EQ(d.working().lowBandLimit, 100);
  // Going back to linear restores low 0 and the 6000 Hz high limit.
  d.chooseRadio(ids::kLinear);
  EXPECT_TRUE(d.control(kHighBandBar).enabled);
  EXPECT_EQ(d.working().lowBandLimit, 0);
  EXPECT_EQ(d.working().highBandLimit, 6000);
}

// 90 s shows as 1.500 in minutes; typing 2 in minutes stores 120 s, and 120 000 ms over 1000
// columns commits 120 ms per column.
TEST(DisplayWidth, ManualBoxInSecondsOrMinutes) {
  AnalysisSettings s = startSettings();
  s.displayWidth = 90;
  ParameterDialog d = open(T::ScanInputManual, s);
  EXPECT_EQ(text(d, kWidthEdit), "90.000");
  d.chooseRadio(ids::kWidthMin);
  EXPECT_EQ(text(d, kWidthEdit), "1.500");
  d.finishEdit(kWidthEdit, "2");
  EXPECT_EQ(d.working().displayWidth, 120.0f);
  d.chooseRadio(ids::kWidthSec);
  EXPECT_EQ(text(d, kWidthEdit), "120.000");
  const AnalysisSettings committed = d.accept().settings;
  EXPECT_EQ(committed.displayWidthUnit, ids::kWidthSec);
  EXPECT_FLOAT_EQ(committed.msPerColumn, 120);
}

// From 10 s, an arrow adds 0.1 s, a page click lands on whole seconds, a drag to 257 tenths rounds
// down to 25 s, and a drag below 10 tenths holds at 1 s.
TEST(DisplayWidth, AutomaticBarInTenthsOfASecond) {
  struct Case {
    const char* name;
    A action;
    int position;
    const char* shown;
  };
  const Case cases[] = {{"Arrow", A::LineHigher, 0, "10.100"},
                        {"PageDownRounds", A::PageLower, 0, "9.000"},
                        {"DragRounds", A::Drag, 257, "25.000"},
                        {"DragNotBelowOneSecond", A::Drag, 3, "1.000"}};
  // Each case opens a fresh automatic Analyze dialog at the 10 s width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterDialog d = open(T::AnalyzeAutomatic);
    d.scroll(kWidthBar, c.action, c.position);
    EXPECT_EQ(text(d, kWidthEdit), c.shown);
  }
}

// With one channel selected the stereo file still uses all 1000 columns (10 ms each); Dual splits
// the image so each channel gets 470.
TEST(DisplayWidth, StereoDualHalvesTheColumns) {
  AnalysisSettings s = startSettings();
  s.channelSelect = ids::kLeft;
  ParameterDialog d = open(T::ScanFileAutomatic, s, 48000, 2);
  EXPECT_FLOAT_EQ(d.accept().settings.msPerColumn, 10);
  d.chooseRadio(ids::kDual);
  // 10 s over (1060 - 120) / 2 = 470 columns.
  EXPECT_NEAR(d.accept().settings.msPerColumn, 21.2766, 1e-3);
}

// The loop runs once without and once with a calibration date; only the box text changes, while
// the bar position stays the same.
TEST(LevelBoxes, ShowTheLevelLess90WithoutCalibrationAndAsItIsWithIt) {
  for (const bool calibrated : {false, true}) {
    AnalysisSettings s = startSettings();
    s.splCalDate = calibrated ? "1/2/2026" : "";
    s.levelMax = 100;
    s.levelMin = 40;
    const ParameterDialog d = open(T::ScanFileManual, s);
    EXPECT_EQ(text(d, kLevelMaxEdit), calibrated ? "100" : "10");
    EXPECT_EQ(text(d, kLevelMinEdit), calibrated ? "40" : "-50");
    EXPECT_EQ(d.control(kLevelMaxBar).value, 160);
  }
}

// Each case checks that max stays 30 above min, max not below -30 and min not above 90.
TEST(LevelBoxes, MaxAndMinKeep30ApartWithinTheirRanges) {
  struct Case {
    const char* name;
    int max;
    int min;
    int bar;
    A action;
    int position;
    int expectedMax;
    int expectedMin;
  };
  const Case cases[] = {
      {"MinUpPushesMax", 100, 70, kLevelMinBar, A::LineHigher, 0, 110, 80},
      {"MaxDownPushesMin", -10, -40, kLevelMaxBar, A::PageLower, 0, -20, -50},
      {"MaxNotBelowMinus30", -30, -60, kLevelMaxBar, A::LineLower, 0, -30, -60},
      {"MinNotAbove90", 120, 90, kLevelMinBar, A::PageHigher, 0, 120, 90},
      {"MaxDragRoundsTowardZero", 90, 0, kLevelMaxBar, A::Drag, 137, 70, 0},
      {"MinDragPushesMax", 90, 0, kLevelMinBar, A::Drag, 135, 100, 70},
  };
  // Each case starts from its own level pair and makes one move on one bar.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.levelMax = c.max;
    s.levelMin = c.min;
    ParameterDialog d = open(T::AnalyzeManual, s);
    d.scroll(c.bar, c.action, c.position);
    const AnalysisSettings committed = d.accept().settings;
    EXPECT_EQ(committed.levelMax, c.expectedMax);
    EXPECT_EQ(committed.levelMin, c.expectedMin);
  }
}

// Scope1 with Oct/3 and 250 ms of scope averaging checks that each family keeps its own level pair
// and averaging time.
TEST(DisplayModes, EachFamilyKeepsItsOwnLevelsAndAveraging) {
  AnalysisSettings s = startSettings();
  s.freqScale = ids::kOctave3;
  s.displayMode = ids::kScope1;
  s.scopeAveragingTime = 250;
  ParameterDialog d = open(T::ScanInputManual, s);
  EXPECT_EQ(text(d, kLevelMaxEdit), "0");  // the Scope pair: -30 ... 90
  EXPECT_EQ(text(d, kLevelMinEdit), "-120");
  EXPECT_FALSE(d.control(kWidthEdit).enabled);
  EXPECT_EQ(text(d, kWidthEdit), "");
  // The arrow raises the Scope pair's max from 90 to 100; Scope2 must show it later.
  d.scroll(kLevelMaxBar, A::LineHigher);

  // Scroll modes have no Oct/3: the scale falls back to Log with Oct/3 disabled, and averaging is
  // switched off.
  d.chooseRadio(ids::kScroll1);
  EXPECT_TRUE(d.control(ids::kLog).checked) << "Oct/3 becomes Log";
  EXPECT_FALSE(d.control(ids::kOctave3).enabled);
  EXPECT_TRUE(d.control(ids::kAveragingOff).checked);
  EXPECT_FALSE(d.control(kAveragingEdit).enabled);
  EXPECT_EQ(text(d, kLevelMaxEdit), "0");  // the Scroll pair: 0 ... 90
  EXPECT_EQ(text(d, kLevelMinEdit), "-90");

  // Returning to a Scope mode brings back its 250 ms and the Scope pair as left, 100 shown as 10.
  d.chooseRadio(ids::kScope2);
  EXPECT_TRUE(d.control(ids::kAveragingMsec).checked);
  EXPECT_EQ(text(d, kAveragingEdit), "250");
  EXPECT_EQ(text(d, kLevelMaxEdit), "10") << "the Scope pair as it was left";
  EXPECT_EQ(d.accept().settings.scopeLevelMax, 100);
}

// L-R Signal Delta is offered only for stereo Dual in Scope1; leaving any of these falls back to
// Signal.
TEST(PlotType, LrSignalDeltaOnlyForStereoScope1Dual) {
  AnalysisSettings s = startSettings();
  s.channelCount = ids::kStereo;
  s.channelSelect = ids::kDual;
  s.displayMode = ids::kScope1;
  ParameterDialog d = open(T::ScanInputAutomatic, s);
  EXPECT_TRUE(d.control(ids::kSignalDelta).enabled);
  d.chooseRadio(ids::kSignalDelta);
  EXPECT_EQ(d.working().plotType, ids::kSignalDelta);

  // Selecting Left disables Signal Delta and checks Signal in its place.
  d.chooseRadio(ids::kLeft);
  EXPECT_FALSE(d.control(ids::kSignalDelta).enabled);
  EXPECT_TRUE(d.control(ids::kSignal).checked);

  d.chooseRadio(ids::kDual);
  d.chooseRadio(ids::kSignalDelta);
  // Switching to Scroll1 drops a chosen Signal Delta, so OK commits Signal.
  d.chooseRadio(ids::kScroll1);
  EXPECT_EQ(d.accept().settings.plotType, ids::kSignal);

  // Mono disables Dual and clears its check.
  d.chooseRadio(ids::kMono);
  EXPECT_FALSE(d.control(ids::kDual).enabled);
  EXPECT_FALSE(d.control(ids::kDual).checked);
}

// The averaging box takes ms or s by the chosen radio, clamps to 0 ... 600 s, and keeps the
// previous 80 ms for text that is no number or overflows.
TEST(Averaging, TypedTimesInMillisecondsOrSeconds) {
  struct Case {
    const char* name;
    int mode;
    const char* typed;
    int expectedMs;
    const char* shown;
  };
  const Case cases[] = {
      {"Msec", ids::kAveragingMsec, "150", 150, "150"},
      {"Sec", ids::kAveragingSec, "1.25", 1250, "1.250"},
      {"SecLimitedTo600", ids::kAveragingSec, "9999999", 600000, "600.000"},
      {"Negative", ids::kAveragingMsec, "-5", 0, "0"},
      {"NotANumberKeepsThePrevious", ids::kAveragingMsec, "abc", 80, "80"},
      {"OverflowKeepsThePrevious", ids::kAveragingSec, "1e999", 80, "0.080"},
  };
  // Each case first picks the unit radio, so typed text is read in that unit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.averagingTime = 80;
    ParameterDialog d = open(T::ScanFileManual, s);
    d.chooseRadio(c.mode);
    d.finishEdit(kAveragingEdit, c.typed);
    EXPECT_EQ(text(d, kAveragingEdit), c.shown);
    const AnalysisSettings committed = d.accept().settings;
    EXPECT_EQ(committed.averagingTimeInForce, c.expectedMs);
    EXPECT_EQ(committed.averagingTime, c.expectedMs);
  }
  // Choosing Off commits 0 as the time in force.
  ParameterDialog off = open(T::ScanFileManual);
  off.chooseRadio(ids::kAveragingOff);
  EXPECT_EQ(off.accept().settings.averagingTimeInForce, 0);
}

// Each typed box keeps its value for text that is no number and clamps numbers to its range: the
// begin box to the 60 s file, the offset to half of 48000 Hz.
TEST(TypedBoxes, TextThatIsNoNumberLeavesTheValueInForce) {
  struct Case {
    const char* name;
    int edit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"WidthLetters", kWidthEdit, "ten", "10.000"},
      {"WidthEmpty", kWidthEdit, "", "10.000"},
      {"WidthZeroIsTenSeconds", kWidthEdit, "0", "10.000"},
      {"WidthNegative", kWidthEdit, "-3", "10.000"},
      {"WidthComma", kWidthEdit, "2,5", "2.500"},
      {"OffsetNan", kCursorOffsetEdit, "nan", "-25"},
      {"OffsetTyped", kCursorOffsetEdit, "-40", "-40"},
      {"OffsetWithinHalfTheRate", kCursorOffsetEdit, "99999", "24000"},
      {"BeginOverflow", kBeginEdit, "1e999", "1.000"},
      {"BeginTyped", kBeginEdit, "4.5", "4.500"},
      {"BeginBeyondTheFile", kBeginEdit, "90", "60.000"},
  };
  // Each case opens a fresh dialog with the 1 ... 5 s segment and an offset of -25.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisSettings s = startSettings();
    s.cursorFreqOffset = -25;
    DialogContext context = fileContext(48000, 1);
    context.segmentBeginMs = 1000;
    context.segmentEndMs = 5000;
    ParameterDialog d(T::AnalyzeManual, s, context);
    // Whatever finishEdit does with the text, the box must then show the value in force.
    d.finishEdit(c.edit, c.typed);
    EXPECT_EQ(text(d, c.edit), c.shown);
  }
}

// A begin beyond the file or not before the end leaves the context's 1 ... 5 s segment; an end
// past 60 s is cut to the file's end.
TEST(Segment, OkNeverCommitsAnEmptyOrReversedSegment) {
  struct Case {
    const char* name;
    const char* begin;
    const char* end;
    double beginMs;
    double endMs;
  };
  const Case cases[] = {
      {"AsTyped", "2", "3.5", 2000, 3500},     {"EndBeyondTheFile", "50", "75", 50000, 60000},
      {"BeginAfterEnd", "4", "2", 1000, 5000}, {"BothBeyondTheFile", "70", "80", 1000, 5000},
      {"Equal", "3", "3", 1000, 5000},
  };
  // Each case types begin first, then end, on a fresh automatic Analyze dialog with the 1 ... 5 s
  // segment.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogContext context = fileContext(48000, 1);
    context.segmentBeginMs = 1000;
    context.segmentEndMs = 5000;
    ParameterDialog d(T::AnalyzeAutomatic, startSettings(), context);
    d.finishEdit(kBeginEdit, c.begin);
    d.finishEdit(kEndEdit, c.end);
    const DialogResult result = d.accept();
    EXPECT_DOUBLE_EQ(*result.beginMs, c.beginMs);
    EXPECT_DOUBLE_EQ(*result.endMs, c.endMs);
  }
  // Scan Input has no segment, so accept() leaves beginMs empty.
  EXPECT_FALSE(open(T::ScanInputAutomatic).accept().beginMs.has_value());
}

// A time expansion of 10 shows the 2 ... 3 s segment as 0.2 ... 0.3 s, 6000 Hz as 60000, 15 Hz as
// 150, and the 10 s width as 1 s.
TEST(Ultrasound, TimeExpansionDividesTimesAndMultipliesFrequencies) {
  AnalysisSettings s = startSettings();
  s.controlsMode = ids::kUltrasoundControls;
  s.ultrasoundConversion = ids::kConversionTimeExp;
  s.freqScaleMultiplier = 10;
  s.highBandLimit = 6000;
  DialogContext context = fileContext(48000, 1);
  context.segmentBeginMs = 2000;
  context.segmentEndMs = 3000;
  ParameterDialog d(T::AnalyzeUltrasound, s, context);
  EXPECT_EQ(text(d, kBeginEdit), "0.200");
  EXPECT_EQ(text(d, kEndEdit), "0.300");
  EXPECT_EQ(text(d, kHighBandEdit), "60000");
  EXPECT_EQ(text(d, kAutoResolutionEdit), "150.0");
  EXPECT_EQ(text(d, kWidthEdit), "1.000");

  // 0.5 s typed in expanded time is 5 s of the file, which the frequency-division view shows
  // unscaled.
  d.finishEdit(kEndEdit, "0.5");  // 5 s of the file
  d.chooseRadio(ids::kConversionFreqDiv);
  EXPECT_EQ(text(d, kBeginEdit), "2.000");
  EXPECT_EQ(text(d, kEndEdit), "5.000");
  // One arrow takes the multiplier from 10 to 11, so the high box shows 6000 × 11 = 66000.
  d.scroll(kMultiplierBar, A::LineHigher);
  EXPECT_EQ(text(d, kMultiplierEdit), "11");
  EXPECT_EQ(text(d, kHighBandEdit), "66000");

  // Turning the conversion off resets the multiplier and the expansion factor to 1 but keeps the
  // typed segment end.
  d.chooseRadio(ids::kConversionOff);
  EXPECT_FALSE(d.control(kMultiplierBar).enabled);
  const DialogResult result = d.accept();
  EXPECT_EQ(result.settings.freqScaleMultiplier, 1);
  EXPECT_EQ(result.settings.timeExpansionFactor, 1);
  EXPECT_EQ(result.settings.ultrasoundConversion, ids::kConversionOff);
  EXPECT_DOUBLE_EQ(*result.endMs, 5000);
}

// The multiplier bar stays within 1 ... 32: a page click at 32 holds, and a drag to 0 stops at 1.
TEST(Ultrasound, TheMultiplierStaysWithin1To32) {
  AnalysisSettings s = startSettings();
  s.controlsMode = ids::kUltrasoundControls;
  s.ultrasoundConversion = ids::kConversionFreqDiv;
  s.freqScaleMultiplier = 32;
  ParameterDialog d = open(T::AnalyzeUltrasound, s);
  d.scroll(kMultiplierBar, A::PageHigher);
  EXPECT_EQ(d.working().freqScaleMultiplier, 32);
  d.scroll(kMultiplierBar, A::Drag, 0);
  EXPECT_EQ(d.working().freqScaleMultiplier, 1);
}

// The dialog opens with recording Off whatever was stored; the trigger bar and box work only after
// Trigger is chosen.
TEST(Recording, TriggerLevelOnlyWithTrigger) {
  AnalysisSettings s = startSettings();
  s.recordMode = ids::kRecordOn;
  ParameterDialog d = open(T::ScanInputAutomatic, s);
  EXPECT_TRUE(d.control(ids::kRecordOff).checked) << "always opens with Off";
  EXPECT_FALSE(d.control(kTriggerBar).enabled);
  EXPECT_EQ(text(d, kTriggerEdit), "");

  d.chooseRadio(ids::kRecordTrigger);
  EXPECT_TRUE(d.control(kTriggerBar).enabled);
  EXPECT_EQ(text(d, kTriggerEdit), "0");
  // The trigger starts at 90, shown as 0; an arrow adds 1 and a page 10, so 91, then 101 rounded
  // down to 100, shown as 10; a drag to 200 stops at 120.
  d.scroll(kTriggerBar, A::LineHigher);
  d.scroll(kTriggerBar, A::PageHigher);
  EXPECT_EQ(text(d, kTriggerEdit), "10") << "91, then 101 rounded down to 100";
  d.scroll(kTriggerBar, A::Drag, 200);
  EXPECT_EQ(d.control(kTriggerBar).value, 120);
  const AnalysisSettings committed = d.accept().settings;
  EXPECT_EQ(committed.recordMode, ids::kRecordTrigger);
  EXPECT_EQ(committed.triggerLevel, 120);
}

// Reset restores 30 ... 120 with a calibration date and 0 ... 90 without, and sets the other
// defaults checked below, whatever was stored.
TEST(Reset, RestoresTheDefaultsOfTheCalibrationState) {
  for (const bool calibrated : {false, true}) {
    SCOPED_TRACE(calibrated);
    AnalysisSettings s = startSettings();
    s.splCalDate = calibrated ? "1/2/2026" : "";
    s.levelMax = 70;
    s.levelMin = 10;
    s.palette = ids::kPaletteBw;
    s.freqScale = ids::kLog;
    s.lowBandLimit = 100;
    s.displayWidth = 33;
    s.cursorFreqOffset = 12;
    s.scopeAveragingTime = 900;
    // The 11025 Hz file has a Nyquist frequency of 5512 Hz, so the reset high limit becomes 5000.
    ParameterDialog d = open(T::AnalyzeManual, s, 11025);
    d.reset();
    const AnalysisSettings committed = d.accept().settings;
    EXPECT_EQ(committed.levelMin, calibrated ? 30 : 0);
    EXPECT_EQ(committed.levelMax, calibrated ? 120 : 90);
    EXPECT_EQ(text(d, kLevelMaxEdit), calibrated ? "120" : "0");
    EXPECT_EQ(committed.palette, ids::kPaletteCb);
    EXPECT_EQ(committed.freqScale, ids::kLinear);
    EXPECT_EQ(committed.displayMode, ids::kScroll2);
    EXPECT_EQ(committed.lowBandLimit, 0);
    EXPECT_EQ(committed.highBandLimit, 5000) << "min(6000, 5512) down to a multiple of 1000";
    EXPECT_EQ(committed.displayWidth, 10.0f);
    EXPECT_EQ(committed.cursorFreqOffset, 0);
    EXPECT_EQ(committed.scopeLevelMax, 120);
    EXPECT_EQ(committed.scopeAveragingTime, 200);
  }
}

// Reset in Scan Input also sets 48000 Hz, 16 bits, mono (disabling Left) and recording Off, then
// reapplies the automatic resolution, giving 4096 points.
TEST(Reset, ScanInputGoesBackTo48kMono16Bits) {
  AnalysisSettings s = startSettings();
  s.sampleRateChoice = ids::kRate22k;
  s.sampleBits = ids::kBits24;
  s.channelCount = ids::kStereo;
  ParameterDialog d = open(T::ScanInputManual, s);
  d.chooseRadio(ids::kRecordOn);
  d.reset();
  EXPECT_TRUE(d.control(ids::kRate48k).checked);
  EXPECT_TRUE(d.control(ids::kBits16).checked);
  EXPECT_TRUE(d.control(ids::kMono).checked);
  EXPECT_FALSE(d.control(ids::kLeft).enabled);
  EXPECT_TRUE(d.control(ids::kRecordOff).checked);
  EXPECT_EQ(d.working().highBandLimit, 6000);
  EXPECT_TRUE(d.control(kFft4096).checked) << "the automatic resolution is applied";
}

// The dialog edits its own copy, so the caller's settings keep their offset until OK; the
// automatic dialog then commits offset 0, averaging 0 and 200 ms of scope averaging.
TEST(Commit, AutomaticDialogsClearTheOffsetAndAveragingOnlyOnOk) {
  AnalysisSettings s = startSettings();
  s.cursorFreqOffset = 50;
  s.averagingTime = 300;
  s.scopeAveragingTime = 700;
  ParameterDialog d = open(T::ScanInputAutomatic, s);
  // The 44.1k and Stereo choices must reach the committed rate, rate choice and channel count.
  d.chooseRadio(ids::kRate44k);
  d.chooseRadio(ids::kStereo);
  EXPECT_EQ(s.cursorFreqOffset, 50) << "the caller's settings are untouched until OK";
  const AnalysisSettings committed = d.accept().settings;
  EXPECT_EQ(committed.cursorFreqOffset, 0);
  EXPECT_EQ(committed.averagingTime, 0);
  EXPECT_EQ(committed.scopeAveragingTime, 200);
  EXPECT_EQ(committed.sampleRate, 44100);
  EXPECT_EQ(committed.sampleRateChoice, ids::kRate44k);
  EXPECT_EQ(committed.channelCount, ids::kStereo);
}

}  // namespace
}  // namespace tolk
