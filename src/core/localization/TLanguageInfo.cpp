/*
 * Empties or copies a language entry field by field, so a new field needs a line in both methods.
 */
#include "core/localization/TLanguageInfo.h"

void TLanguageInfo::Clear() {
  Id.clear();
  Display.clear();
  FileName.clear();
  Path.clear();
}

void TLanguageInfo::Assign(const TLanguageInfo* source) {
  if (!source) return;
  Id = source->Id;
  Display = source->Display;
  FileName = source->FileName;
  Path = source->Path;
}
