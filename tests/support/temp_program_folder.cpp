/*
 * Gives each test a fresh folder tree under the system temporary folder (program, config, data, a
 * home and a shared folder) and points the platform overrides and the shared ProgPath at it while
 * the object lives. The constructor builds the tree and sets every override. The destructor puts
 * ProgPath back, clears the overrides with empty values and removes the tree without throwing. The
 * file helpers resolve names against the program folder through Path.
 */
#include "tests/support/temp_program_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/settings_not_kept.h"
#include "core/shared_state.h"
#include "platform/program_path.h"
#include "platform/user_save_folder.h"

namespace nuvel::test {

TempProgramFolder::TempProgramFolder() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // Tries up to 100 random names. create_directory returns false when the name already exists, so
  // a collision just draws another number, and root_ stays empty only if all 100 are taken.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("nuvel-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      root_ = candidate;
      break;
    }
  }
  if (root_.empty()) throw std::runtime_error("cannot create a temporary folder");
  program_ = root_ / "program";
  config_ = root_ / "config";
  data_ = root_ / "data";
  std::filesystem::create_directories(program_);
  std::filesystem::create_directories(config_);
  std::filesystem::create_directories(data_);
  platform::SetProgramFolderOverride(program_.string());
  platform::SetUserConfigFolderOverride(config_.string());
  platform::SetUserDataHomeOverride(data_.string());
  // The user's own folder for the copies of saves into folders that cannot
  // be written: under a home and a shared folder of the test's own.
  const auto home = root_ / "home", shared = root_ / "var-tmp";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(shared);
  // 01777 makes the shared folder writable by everyone, with the sticky bit set, like a system's
  // shared temporary folder.
  std::filesystem::permissions(shared, std::filesystem::perms(01777), std::filesystem::perm_options::replace);
  platform::SetUserSaveFolderBasesOverride(home.string(), shared.string());
  // The old ProgPath is kept so the destructor can restore it. The new value comes from Folder()
  // and so ends in "/".
  saved_prog_path_ = ProgPath;
  ProgPath = Folder();
  // Each test's folders are a run of their own: what a run says once, it says again.
  ResetSettingsNotKeptForTests();
}

TempProgramFolder::~TempProgramFolder() {
  ProgPath = saved_prog_path_;
  platform::SetProgramFolderOverride({});
  platform::SetUserConfigFolderOverride({});
  platform::SetUserDataHomeOverride({});
  platform::SetUserSaveFolderBasesOverride({}, {});
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

void TempProgramFolder::WriteFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempProgramFolder::ReadFile(std::string_view name) const { return ReadWholeFile(Path(name)); }

void TempProgramFolder::CopyShippedFile(std::string_view name) const {
  std::filesystem::copy_file(std::filesystem::path(NUVEL_PROGRAM_DIR) / name, Path(name),
                             std::filesystem::copy_options::overwrite_existing);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty, just like an empty file.
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path FixturePath(std::string_view relative) {
  return std::filesystem::path(NUVEL_FIXTURES_DIR) / relative;
}

}  // namespace nuvel::test
