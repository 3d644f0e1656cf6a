#pragma once
// The stand-in for a full disk: while a TFileSizeLimit lives, the process may
// write no file beyond the limit (this binds root too). A write past it fails
// with EFBIG instead of ending the process with SIGXFSZ.

#include <sys/resource.h>

#include <QtGlobal>

#include <csignal>

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(qint64 bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
    rlimit limit = saved_;
    limit.rlim_cur = rlim_t(bytes);
    applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~TFileSizeLimit() {
    if (applied_) setrlimit(RLIMIT_FSIZE, &saved_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  bool Applied() const { return applied_; }

 private:
  rlimit saved_{};
  bool applied_ = false;
};
