#include "platform/base/ZipArchive.h"
