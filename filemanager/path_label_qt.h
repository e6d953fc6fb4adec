#pragma once
// A label that shows a folder's path whole when it fits and shortened in
// the middle when it does not ("/home/…/letters"), the whole path in its
// tooltip; the path, there too, is one left-to-right run, so that in a right-to-left
// window it reads "/home/dina" and not "home/dina/". A message shown in its
// place is shown as it is.
#include <QLabel>
#include <QString>

namespace nuvel {

class TPathLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TPathLabel(QWidget* parent = nullptr);

  void SetPath(const QString& path);
  void SetMessage(const QString& message);
  void Clear();
  // The path or message shown, before any shortening.
  QString FullText() const { return full_; }

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show();

  QString full_;
  bool path_ = false;
};

}  // namespace nuvel
