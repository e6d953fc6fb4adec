#pragma once
// Search | Find a File: a window of its own that looks for files by name
// (patterns with "*" and "?", several separated by ";") in a folder and,
// when asked, its subfolders. Results are listed as they are found, with
// their count; the search runs a little at a time between the window's
// events, so the window and the program stay free, and Stop ends it. Enter
// or a double click on a result opens it.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace nuvel {

class FileSearch;

class TFindFileForm : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    // Opens the file (its full path) as the editor opens files.
    std::function<void(const std::string& path)> open;
    // Another folder to search, starting at the one given; nullopt when cancelled.
    std::function<std::optional<std::string>(const std::string& start)> chooseFolder;
  };
  explicit TFindFileForm(Hooks hooks, QWidget* parent = nullptr);
  ~TFindFileForm() override;

  QLineEdit* NamedEdit = nullptr;
  QLineEdit* LookInEdit = nullptr;
  QPushButton* BrowseBtn = nullptr;
  QCheckBox* SubfoldersCheck = nullptr;
  QPushButton* FindNowBtn = nullptr;
  QPushButton* StopBtn = nullptr;
  QTreeWidget* ResultList = nullptr;
  QLabel* CountLabel = nullptr;

  // The folder to search (bytes of the file system).
  void SetFolder(const std::string& folder);
  std::string Folder() const;

  // Starts a new search with what the window holds; an earlier one ends.
  void FindNow();
  // Ends the search; the results found so far stay.
  void Stop();
  bool Searching() const { return search_ != nullptr; }
  // The full paths listed, in the order found.
  std::vector<std::string> Results() const;
  // Opens the result in row `row`.
  void OpenResult(int row);

  // The entries looked at in one step between the window's events.
  static constexpr std::size_t kEntriesPerStep = 256;

 signals:
  // A search ended: it was over, or stopped.
  void SearchEnded();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void SearchStep();
  void ShowCount();
  void Ended();

  Hooks hooks_;
  std::unique_ptr<FileSearch> search_;
  QTimer* timer_ = nullptr;
  bool stopped_ = false;
};

}  // namespace nuvel
