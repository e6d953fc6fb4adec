#pragma once
// While it lives, folder and file permissions hold for the superuser too:
// the calling thread gives up its power to read, search and write past
// them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), and takes it back at the
// end. For an ordinary user it changes nothing, as permissions hold anyway.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nuvel::test {

class FolderPermissionsHold {
 public:
  FolderPermissionsHold() {
    if (::syscall(SYS_capget, &header_, data_) != 0) return;
    __user_cap_data_struct less[2] = {data_[0], data_[1]};
    less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
  }
  ~FolderPermissionsHold() {
    if (dropped_) ::syscall(SYS_capset, &header_, data_);
  }
  FolderPermissionsHold(const FolderPermissionsHold&) = delete;
  FolderPermissionsHold& operator=(const FolderPermissionsHold&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data_[2] = {};
  bool dropped_ = false;
};

}  // namespace nuvel::test
