/*
 * Switches two settings of a project document, either in a loaded document or in a file. The file
 * versions hand the matching document setter to SetInFile(), which loads, edits and reports
 * through one path, so both settings treat failures alike.
 */
#include "core/page/PublishedCopy.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

namespace {

// A failed save still leaves XmlLoaded true, as the document did load; the caller learns of it
// only from the returned status, since the message is shown for a failed load alone.
TDocStatus SetInFile(TMainState& state, const QString& fileName, bool (*set)(TXmlDocument&, bool), bool flag,
                     const QString& cannotOpenText) {
  TXmlDocument doc;
  const TDocStatus status = EditProjectDocument(fileName, doc, [&](TXmlDocument& d) { return set(d, flag); });
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  if (status == TDocStatus::LoadFailed) ShowInfo(cannotOpenText);
  return status;
}

}  // namespace

bool SetTestMode(TXmlDocument& doc, bool Flag) {
  // The flag is inverted: true passes false to OnOff().
  return SetExistingConfigAttr(FindModuleElement(doc), "testmode", "value", OnOff(!Flag));
}

bool SetStartupZoomPreview(TXmlDocument& doc, bool Flag) {
  return SetExistingConfigAttr(FindModuleElement(doc), "startupzoom", "preview", OnOff(!Flag));
}

TDocStatus SetTestModeInFile(TMainState& state, const QString& FileName, bool Flag,
                             const QString& cannotOpenText) {
  return SetInFile(state, FileName, SetTestMode, Flag, cannotOpenText);
}

TDocStatus SetStartupZoomPreviewInFile(TMainState& state, const QString& FileName, bool Flag,
                                       const QString& cannotOpenText) {
  return SetInFile(state, FileName, SetStartupZoomPreview, Flag, cannotOpenText);
}
