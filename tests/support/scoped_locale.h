#pragma once
// Sets LC_ALL, which decides the locale the program reads from the
// environment (the character set of files of plain ASCII among others), for
// the life of the object, and puts back what was there.
#include <cstdlib>
#include <optional>
#include <string>

namespace nuvel::test {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* lcAll) {
    if (const char* was = std::getenv("LC_ALL")) saved_ = was;
    ::setenv("LC_ALL", lcAll, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      ::setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace nuvel::test
