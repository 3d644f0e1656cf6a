#include "core/page/PlayerFiles.h"

QStringList MapPlayerFiles() { return {QStringLiteral("loader.swf")}; }
