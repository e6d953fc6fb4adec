#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) and its
// formats (dates, sizes, the names of kinds of files) in the interface's
// language: Hebrew texts from the program folder's translations/, else from
// the system's Qt translations.
#include <QLocale>
#include <QObject>

class QTranslator;

namespace nuvel {

// Qt in Hebrew while this object lives: its Hebrew texts installed and
// Hebrew the default locale; both as they were again when it goes.
class QtHebrewInterface : public QObject {
 public:
  explicit QtHebrewInterface(QObject* owner);
  ~QtHebrewInterface() override;
  QtHebrewInterface(const QtHebrewInterface&) = delete;
  QtHebrewInterface& operator=(const QtHebrewInterface&) = delete;

  // False when no Hebrew texts of Qt were found.
  bool HasTexts() const { return translator_ != nullptr; }

 private:
  QTranslator* translator_ = nullptr;
  QLocale previous_;
};

}  // namespace nuvel
