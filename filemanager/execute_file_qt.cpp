/*
 * Starts xdg-open on the file as a child of `owner` and watches it through two signal handlers
 * that share one callback holder. The caller hears at most once that no program took the file, and
 * the process object deletes itself after it ends or fails to start.
 */
#include "filemanager/execute_file_qt.h"

#include <QProcess>
#include <memory>
#include <utility>

#include "core/qstring_bytes_qt.h"
#include "filemanager/program_files.h"

namespace nuvel {

QProcess* ExecuteFile(const std::string& path, const std::string& folder, QObject* owner,
                      std::function<void()> noProgram) {
  auto* process = new QProcess(owner);
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({FromFileName(path)});
  process->setWorkingDirectory(FromFileName(folder));
  // The opener's own output is not the editor's to show.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // The callback lives in a holder that both handlers share. The first call swaps it for null, so
  // a later finished or failed signal finds it empty and calls nothing.
  auto told = std::make_shared<std::function<void()>>(std::move(noProgram));
  auto tell = [told] {
    if (*told) std::exchange(*told, nullptr)();
  };
  QObject::connect(process, &QProcess::finished, process,
                   [process, tell](int exitCode, QProcess::ExitStatus status) {
                     if (status == QProcess::NormalExit && OpenerFoundNoProgram(exitCode)) tell();
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    tell();
    process->deleteLater();
  });
  process->start();
  return process;
}

}  // namespace nuvel
