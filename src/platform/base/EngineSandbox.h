#pragma once
// How the programs start the web engine for the administrator. The engine's
// sandbox refuses to run as root: without the switch that turns it off the
// engine prints "Running as root without --no-sandbox is not supported" and
// the program ends. Both the editor and Flyerview call this before their
// application object exists (the engine reads the variable when it starts).
// Only a header, so that Flyerview, which links none of the editor's code,
// shares it.

#include <QtGlobal>

#include <sys/types.h>
#include <unistd.h>

inline constexpr char kEngineSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";

// For the effective user `user`: as root, QTWEBENGINE_DISABLE_SANDBOX is set
// to 1 unless it is set already (to whatever the user chose); for anyone
// else nothing changes and the engine keeps its sandbox.
inline void TurnOffEngineSandboxForRoot(uid_t user = ::geteuid()) {
  if (user == 0 && !qEnvironmentVariableIsSet(kEngineSandboxVariable)) qputenv(kEngineSandboxVariable, "1");
}
