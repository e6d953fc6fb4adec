/*
 * Runs a private X server and window manager for a test, and runs X tools against them. Start
 * launches Xvfb, reads the display number it reports on standard output, writes the manager's
 * settings and starts openbox, trying up to three times. Run and Environment then set DISPLAY to
 * that display for each child process. The destructor stops the manager before the server.
 */
#include "tests/support/x_display_qt.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace nuvel::test {

namespace {

// The window manager's settings: new windows take the focus, and no key is
// bound to the manager, so that every key reaches the program.
constexpr char kManagerConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";

// Asks first, then forces: terminate, up to 3 s to end, then kill and another 3 s. The pointer is
// reset either way, and a null pointer returns at once.
void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(3000)) {
      process->kill();
      process->waitForFinished(3000);
    }
  }
  process.reset();
}

// What the manager wrote, quoted in a failure so that it outlives the
// test's temporary folder.
std::string ReadLog(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeps only the last 2000 characters so a failure message stays short; a 2500-character log
  // loses its first 500.
  if (text.size() > 2000) text.erase(0, text.size() - 2000);
  return text.empty() ? std::string(" (its log is empty)") : "; its log:\n" + text;
}

}  // namespace

XDisplay::~XDisplay() {
  Stop(manager_);
  Stop(server_);
}

bool UnderCi() {
  const char* ci = std::getenv("CI");
  // Only the exact value "true" counts; CI=1 or an empty CI does not.
  return ci != nullptr && std::string_view(ci) == "true";
}

std::vector<std::string> XDisplay::MissingTools() {
  std::vector<std::string> missing;
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "setxkbmap", "xclip", "xprop", "xwininfo"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing.emplace_back(tool);
  }
  return missing;
}

bool XDisplay::Start(const std::filesystem::path& folder, std::string& error, const QString& screen) {
  std::filesystem::create_directories(folder);
  // The server picks a free display and writes its number when it takes
  // connections.
  server_ = std::make_unique<QProcess>();
  server_->setStandardErrorFile(QString::fromStdString((folder / "xvfb.log").string()));
  // -displayfd 1 makes Xvfb pick a free display and write its number to file descriptor 1, the
  // standard output read below. -nolisten tcp limits it to local connections. The depth is
  // appended, so "1024x768" becomes "1024x768x24".
  server_->start("Xvfb", {"-displayfd", "1", "-screen", "0", screen + QStringLiteral("x24"), "-nolisten", "tcp"});
  if (!server_->waitForStarted(10000)) {
    error = "Xvfb did not start";
    return false;
  }
  QByteArray number;
  const QDeadlineTimer serverDeadline(20000);
  // Reads until a line feed, since the number can arrive in pieces. It polls every 100 ms and
  // gives up if the server ends or 20 s pass. Output "12\n" gives the name ":12".
  while (!number.contains('\n')) {
    if (server_->state() == QProcess::NotRunning || serverDeadline.hasExpired()) {
      error = "Xvfb gave no display (see " + (folder / "xvfb.log").string() + ")";
      return false;
    }
    server_->waitForReadyRead(100);
    number += server_->readAllStandardOutput();
  }
  name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

  const std::filesystem::path config = folder / "openbox.xml";
  std::ofstream(config) << kManagerConfig;
  // On a loaded machine the manager now and then gives up before it has
  // taken the display; a second start is cheap and spares the whole group.
  for (int attempt = 1;; ++attempt) {
    std::string why;
    if (StartManager(folder, config, why)) return true;
    Stop(manager_);
    if (attempt == 3) {
      error = why + ReadLog(folder / "openbox.log");
      return false;
    }
  }
}

bool XDisplay::StartManager(const std::filesystem::path& folder, const std::filesystem::path& config,
                            std::string& error) {
  QProcessEnvironment env = Environment();
  // HOME and XDG_CONFIG_HOME point into the test's folder, so the manager reads no settings from
  // the machine's user.
  env.insert("HOME", QString::fromStdString(folder.string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.string()));
  manager_ = std::make_unique<QProcess>();
  manager_->setProcessEnvironment(env);
  manager_->setStandardOutputFile(QProcess::nullDevice());
  manager_->setStandardErrorFile(QString::fromStdString((folder / "openbox.log").string()), QIODevice::Append);
  manager_->start("openbox", {"--sm-disable", "--config-file", QString::fromStdString(config.string())});
  if (!manager_->waitForStarted(10000)) {
    error = "openbox did not start";
    return false;
  }
  // The manager is up once it names the desktop on the root window.
  const QDeadlineTimer managerDeadline(20000);
  for (bool ok = false; !ok;) {
    // Only the exit status of get_desktop is the signal; its output is ignored.
    Run("xdotool", {"get_desktop"}, &ok);
    if (ok) break;
    if (manager_->state() == QProcess::NotRunning || managerDeadline.hasExpired()) {
      error = manager_->state() == QProcess::NotRunning ? "openbox ended before it took the display"
                                                        : "openbox did not come up within 20 s";
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

QProcessEnvironment XDisplay::Environment(QProcessEnvironment base) const {
  base.insert("DISPLAY", name_);
  // Without WAYLAND_DISPLAY, the child has only this display's DISPLAY to connect to.
  base.remove("WAYLAND_DISPLAY");
  return base;
}

std::string XDisplay::Run(const QString& tool, const QStringList& arguments, bool* ok, int ms) const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(tool, arguments);
  const bool finished = process.waitForFinished(ms);
  // A tool that runs past ms is killed and then waited for without a limit; ok is false in that
  // case.
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  if (ok) *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  // Standard error goes to the null device, so only standard output comes back. After a timeout,
  // that is whatever was written before the kill.
  return process.readAllStandardOutput().toStdString();
}

}  // namespace nuvel::test
