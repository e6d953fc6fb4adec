#pragma once
// Users' homes and the shared /var/tmp of a test's own, for the programs it
// starts: in a mount namespace of the test's own (private_mounts.h), a copy
// of the password database in which the given users' homes lie in the
// test's folder is mounted over /etc/passwd, and a folder of the test's own
// (mode 1777, as /var/tmp is) over /var/tmp. The program then finds its
// user's own folders there, as it finds them on a real system, and nothing
// of the machine's homes or /var/tmp is touched; the mounts go with the
// test's process. False when that cannot be arranged (not the superuser).
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/private_mounts.h"

namespace nuvel::test {

// `homes`: user id and home folder. A user without an entry in the
// machine's database gets one of its own.
inline bool ScratchUsers(const std::filesystem::path& root, const std::map<unsigned, std::filesystem::path>& homes) {
  namespace fs = std::filesystem;
  if (!PrivateMounts()) return false;
  std::ifstream in("/etc/passwd");
  std::ostringstream out;
  std::map<unsigned, fs::path> missing = homes;
  for (std::string line; std::getline(in, line);) {
    // name:password:uid:gid:gecos:home:shell
    std::string fields[7];
    std::istringstream parts(line);
    int n = 0;
    while (n < 7 && std::getline(parts, fields[n], ':')) ++n;
    const auto found = n >= 6 ? homes.find(static_cast<unsigned>(std::stoul(fields[2]))) : homes.end();
    if (found == homes.end()) {
      out << line << "\n";
      continue;
    }
    missing.erase(found->first);
    fields[5] = found->second.string();
    for (int i = 0; i < 7; ++i) out << fields[i] << (i < 6 ? ":" : "\n");
  }
  for (const auto& [uid, home] : missing)
    out << "nuveltest" << uid << ":x:" << uid << ":" << uid << "::" << home.string() << ":/bin/sh\n";
  const fs::path passwd = root / "passwd";
  std::ofstream(passwd) << out.str();
  fs::permissions(passwd, fs::perms(0644), fs::perm_options::replace);
  const fs::path shared = root / "var-tmp";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms(01777), fs::perm_options::replace);
  return ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(shared.c_str(), "/var/tmp", nullptr, MS_BIND, nullptr) == 0;
}

}  // namespace nuvel::test
