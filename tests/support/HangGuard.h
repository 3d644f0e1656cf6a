#pragma once
// A read that must not wait on a pipe: the test runs it through
// hangguard::EndsWithin, which tells when it waited too long, so that the
// test fails with a message instead of waiting for ever.

#include <QStringList>

#include <chrono>
#include <functional>

namespace hangguard {

// As long as any read may take on a busy machine.
inline constexpr std::chrono::seconds kLimit{60};

// Runs `read` on this thread; whether it ended within `limit`. When it has
// not, each named pipe of `pipes` that is still there is opened and closed
// again from another thread, every tenth of a second until `read` ends, so
// that an open or a read blocked on one returns (as when its writer came and
// went) and the test goes on to its failure.
bool EndsWithin(const QStringList& pipes, const std::function<void()>& read,
                std::chrono::seconds limit = kLimit);

}  // namespace hangguard
