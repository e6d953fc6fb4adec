#pragma once
// Plays an input script (app/input_script.h) into the running program: key
// presses go to the widget with the focus, menu steps trigger the main
// window's items. Playing starts once the main window has been activated and
// has opened the file named on the command line, or earlier while a notice
// shown during start-up waits for its answer: a script answers it with keys,
// and its menu steps wait for the main window.
#include <QObject>
#include <QTimer>

#include <functional>

#include "app/input_script.h"

namespace nuvel {

class TMainForm;

class InputScriptPlayer : public QObject {
  Q_OBJECT
 public:
  // `form` gives the main window once there is one (null before).
  InputScriptPlayer(InputScript script, std::function<TMainForm*()> form, QObject* parent = nullptr);
  void Start();

 private:
  void Next();
  void Play(const InputStep& step, TMainForm* form);
  // Plays on as soon as `form` has finished its first activation, rather
  // than at the next look.
  void WatchForm(TMainForm* form);

  InputScript script_;
  std::function<TMainForm*()> form_;
  size_t next_ = 0;
  QTimer timer_;
  TMainForm* watched_ = nullptr;
  // The timer runs only to look again whether the main window is up.
  bool waitingForForm_ = false;
  bool painted_ = false;  // the main window painted before the first step
};

}  // namespace nuvel
