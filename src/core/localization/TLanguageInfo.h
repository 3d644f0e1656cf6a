#pragma once
// One language of the catalogue; the language menu's items carry copies.

#include <QString>

class TLanguageInfo {
 public:
  QString Id;        // the language's folder name, also the stored choice
  QString Display;   // the name shown in the language menu
  QString FileName;  // full path of its Language.xml
  QString Path;      // its folder, ending in "/"

  void Clear();
  // Copies the four texts; nothing when `source` is null.
  void Assign(const TLanguageInfo* source);
};
