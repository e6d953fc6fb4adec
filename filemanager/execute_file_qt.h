#pragma once
// Runs a file the way the desktop opens it: the desktop's opener
// ("xdg-open FILE", found on PATH) started in a working folder, its exit
// watched without blocking the window.
#include <QObject>
#include <functional>
#include <string>

class QProcess;

namespace nuvel {

// Starts the opener for `path` in `folder`; the process belongs to `owner`.
// `noProgram` is called once, later, when the opener could not be started
// or its exit status says no program opens the file; nothing is called
// when the file was handed on. Returns the started process.
QProcess* ExecuteFile(const std::string& path, const std::string& folder, QObject* owner,
                      std::function<void()> noProgram);

}  // namespace nuvel
