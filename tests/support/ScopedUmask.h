#pragma once
// The umask of the process while a TScopedUmask lives; the earlier one
// comes back at its end, whatever way the test leaves the scope.

#include <sys/stat.h>

class TScopedUmask {
 public:
  explicit TScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~TScopedUmask() { ::umask(saved_); }
  TScopedUmask(const TScopedUmask&) = delete;
  TScopedUmask& operator=(const TScopedUmask&) = delete;

 private:
  mode_t saved_;
};
