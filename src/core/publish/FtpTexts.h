#pragma once
// The FTP client's own failure texts as the string tables hold them, so that
// the language file translates them.

#include "platform/base/FtpClient.h"

TFtpTexts FtpClientTexts();
