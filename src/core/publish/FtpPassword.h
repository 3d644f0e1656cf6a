#pragma once
// The FTP password lives in memory for the session only, unless the user asks
// for it to be remembered: then the desktop keyring keeps it for the account
// (host, port, user). It is never written to a file of the program.

#include <QString>

#include "core/base/Settings.h"
#include "platform/base/SecretStore.h"

// The account of the FTP defaults: the host without blanks in lower case,
// the port number (21 for a port text that is none) and the user name.
TSecretKey FtpSecretKey(const TFtpDefaults& ftp);
// The password to log in with: the session's, else the one kept for the
// account, else empty.
QString FtpPassword(TSecretStore& store, const TFtpDefaults& ftp);
// True when the store keeps a password for the account.
bool IsFtpPasswordKept(TSecretStore& store, const TFtpDefaults& ftp);
// After the settings were accepted: keeps the session's password for the
// account when `keep` is set and the password is not empty, else forgets any
// kept one. False when the store could not do it.
bool KeepFtpPassword(TSecretStore& store, const TFtpDefaults& ftp, bool keep);
