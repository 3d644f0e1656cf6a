#pragma once
// The numbered texts that code puts on screen: file-dialog filters, message
// texts and combo-box names. They hold English texts and are re-read from the
// loaded language file whenever a window is translated.

#include <QString>

#include <array>

class QObject;

// File-dialog filters in the form "Description|*.a;*.b|Other|*.c".
extern std::array<QString, 20> TransFilters;
extern std::array<QString, 50> TransMessages;
extern std::array<QString, 50> TransStrings;

// The entries of TransMessages that the project-document writers show: "Can't
// open xml file" and "Error in saving project file!".
inline const QString& CantOpenXmlText() { return TransMessages[3]; }
inline const QString& SaveErrorText() { return TransMessages[5]; }
// Publishing: the files a publish could not copy ("%s" a line break, "%s"
// the list), and the refusal of an address that is not a web address.
inline const QString& UncopiedFilesText() { return TransMessages[40]; }
inline const QString& OnlyWebAddressText() { return TransMessages[41]; }
// The map image export's failures: the file, a line break and the reason; no
// page shown; a page too large for one picture (width, height).
inline const QString& ImageSaveErrorText() { return TransMessages[45]; }
inline const QString& NoPageToExportText() { return TransMessages[46]; }
inline const QString& PageTooLargeText() { return TransMessages[47]; }

// Fills the three tables with their English texts; the other entries are emptied.
void InitGlobalStrings();

// Resets the tables to English, translates `form` and its components from the
// language file the Localizer holds (keys below `prefix`), then re-reads every
// table entry n from the language file's item n + 1. An entry the file lacks
// stays English.
void TranslateForm(QObject* form, const QString& prefix);
