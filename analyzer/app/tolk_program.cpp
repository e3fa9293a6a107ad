#include "analyzer/app/tolk_program.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "analyzer/app/window_screenshots.h"
#include "analyzer/devices/audio_api_choice.h"
#include "analyzer/devices/rtaudio_sound_system.h"
#include "analyzer/devices/steady_clock.h"
#include "analyzer/settings/command_line.h"
#include "analyzer/settings/scratch_folder.h"
#include "analyzer/settings/settings_file.h"
#include "analyzer/settings/window_rectangle.h"
#include "analyzer/shell/main_window.h"
#include "analyzer/shell/shell_messages.h"

namespace tolk {

namespace {

// A live run never ends by itself: its pictures are taken once it has run
// this long, and closing the window then ends it.
constexpr int kLiveScreenshotMs = 3000;

int screenshotsOfALiveRun(MainWindow& window, const std::filesystem::path& folder,
                          std::ostream& err) {
  int status = 0;
  QEventLoop loop;
  // The window hides once it has really closed, after the run has ended.
  QObject::connect(window.windowHandle(), &QWindow::visibleChanged, &loop, [&](bool visible) {
    if (!visible) loop.quit();
  });
  QTimer::singleShot(kLiveScreenshotMs, &window, [&] {
    status = writeWindowScreenshots(window, folder, err);
    window.close();
  });
  loop.exec();
  return status;
}

std::vector<ScreenRectangle> screenRectangles() {
  std::vector<ScreenRectangle> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->geometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return screens;
}

// The remembered rectangle when it lies on a screen; otherwise 96 % of the
// screen's width and 90 % of its height (three quarters of the width on a
// portrait screen), in the middle of the screen.
void placeWindow(MainWindow& window, const AnalysisSettings& settings) {
  if (rememberedRectangleOnScreens(settings, screenRectangles())) {
    window.setGeometry(settings.windowLeft, settings.windowTop, settings.windowWidth,
                       settings.windowHeight);
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  const int width = s.width() * 96 / 100;
  const int height = s.width() >= s.height() ? s.height() * 90 / 100 : width * 3 / 4;
  const int left = s.x() + (s.width() - width) / 2;
  const int top = std::max(0, s.y() + (s.height() - height) / 2);
  window.setGeometry(left, top, width, height);
}

}  // namespace

TolkArguments parseTolkArguments(const std::vector<std::string>& args) {
  TolkArguments parsed;
  std::size_t at = 0;
  if (!args.empty() && args[0] == "--screenshots") {
    if (args.size() < 2 || args[1].empty()) {
      parsed.error = kTolkUsage;
      return parsed;
    }
    parsed.screenshots = args[1];
    at = 2;
  }
  parsed.commandLine.assign(args.begin() + std::ptrdiff_t(at), args.end());
  return parsed;
}

int runTolk(const TolkArguments& arguments, const ProgramEnvironment& environment,
            const std::filesystem::path& startFolder, UiServices& ui, std::ostream& err) {
  const ScratchFolder scratch = prepareScratchFolder(environment);
  const auto folders =
      settingsFolders(environment, scratch.ok() ? scratch.path : std::filesystem::path());
  const LoadedSettings loaded = loadSettingsFile(folders, defaultSettings());

  // Scan Input captures from the desktop's sound system, paced by the steady clock.
  const auto api = chooseAudioApiHere();
  std::unique_ptr<RtAudioSoundSystem> sounds;
  if (api.ok()) sounds = std::make_unique<RtAudioSoundSystem>(api.value().api);
  SteadyClock clock;
  LiveInput live{sounds.get(), &clock};
  if (!api.ok()) live.unavailable = api.error().detail;
  MainWindow window(loaded.settings, {environment.programFolder, scratch.path, folders}, ui, live);
  placeWindow(window, loaded.settings);
  window.show();
  QCoreApplication::processEvents();
  if (!scratch.ok()) {
    // Nothing can be analysed without a scratch folder; the settings are
    // still written on the way out.
    ui.message(shell_messages::kCaption, QString::fromStdString(scratch.error),
               MessageIcon::Warning);
    window.close();
    return 1;
  }
  window.setWindowTitle(shell_messages::kRunningCaption);

  const CommandLineRequest request = parseCommandLine(arguments.commandLine, startFolder);
  const auto usage = window.runCommandLine(request);
  if (usage) err << *usage << "\n";

  if (!arguments.screenshots) return QApplication::exec();
  const bool liveRun = !usage && request.kind == CommandLineRequest::Kind::Run && request.mode >= 7;
  const int status = liveRun ? screenshotsOfALiveRun(window, *arguments.screenshots, err)
                             : writeWindowScreenshots(window, *arguments.screenshots, err);
  window.close();
  if (window.settingsWrittenTo().empty()) {
    err << "tolk: the settings file could not be written\n";
    return 1;
  }
  return status;
}

}  // namespace tolk
