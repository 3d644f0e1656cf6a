#pragma once
// The two changes that publishing makes to its copy of the project document:
// the map transition effect plays whatever "Disable when editing" says, and
// the predefined startup zoom is used. Neither adds a setting the copy lacks.

#include <QString>

#include "core/document/ProjectDocumentFile.h"

struct TMainState;
class TXmlDocument;

// The two changes on a document already loaded: "testmode" `value` := "off"
// when `Flag` is set, else "on"; "startupzoom" `preview` the same. Neither
// adds a setting the document lacks; true when the document changed.
bool SetTestMode(TXmlDocument& doc, bool Flag);
bool SetStartupZoomPreview(TXmlDocument& doc, bool Flag);

// "testmode" `value` := "off" when `Flag` is set, else "on". Loads `FileName`
// afresh (XmlLoaded := whether it loaded; on failure `cannotOpenText` is shown
// and nothing changes). Unchanged (not saved) when the copy has no such
// setting; SaveFailed leaves the file as it was.
TDocStatus SetTestModeInFile(TMainState& state, const QString& FileName, bool Flag,
                             const QString& cannotOpenText = QStringLiteral("Can't open xml file"));
// "startupzoom" `preview` := "off" when `Flag` is set, else "on"; the same rules.
TDocStatus SetStartupZoomPreviewInFile(TMainState& state, const QString& FileName, bool Flag,
                                       const QString& cannotOpenText = QStringLiteral("Can't open xml file"));
