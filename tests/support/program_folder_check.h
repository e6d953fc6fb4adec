#pragma once
// What a run of the program found in its program folder, to check that it
// left every file there as it was: a user's run writes its settings, lists
// and files elsewhere, never into the program folder. Files up to a few
// megabytes are compared byte for byte; a larger one (the executable) by its
// identity, size and change time, which any write to it moves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace nuvel::test {

class ProgramFolderFiles {
 public:
  ProgramFolderFiles() = default;
  explicit ProgramFolderFiles(const std::filesystem::path& folder) : folder_(folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = fs::relative(it->path(), folder, ec).string();
      struct stat st {};
      if (::lstat(it->path().c_str(), &st) != 0) continue;
      std::string facts = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
      if (S_ISREG(st.st_mode) && st.st_size <= kCompared) {
        std::ifstream in(it->path(), std::ios::binary);
        facts += "\n" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } else if (S_ISREG(st.st_mode)) {
        facts += " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ctim.tv_sec) + "." +
                 std::to_string(st.st_ctim.tv_nsec);
      }
      files_[name] = std::move(facts);
    }
  }

  // Adds a test failure for each file made, removed or changed since.
  void ExpectKept() const {
    if (folder_.empty()) return;
    const ProgramFolderFiles now(folder_);
    for (const auto& [name, facts] : files_) {
      const auto it = now.files_.find(name);
      if (it == now.files_.end()) {
        ADD_FAILURE() << "the run removed " << name << " from the program folder " << folder_;
      } else if (it->second != facts) {
        ADD_FAILURE() << "the run changed " << name << " in the program folder " << folder_;
      }
    }
    for (const auto& [name, facts] : now.files_)
      if (files_.count(name) == 0) ADD_FAILURE() << "the run made " << name << " in the program folder " << folder_;
  }

 private:
  static constexpr int64_t kCompared = int64_t{8} << 20;
  std::filesystem::path folder_;
  std::map<std::string, std::string> files_;
};

}  // namespace nuvel::test
