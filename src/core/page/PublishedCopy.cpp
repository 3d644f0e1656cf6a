#include "core/page/PublishedCopy.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

namespace {

TDocStatus SetAttrInFile(TMainState& state, const QString& fileName, const char* id,
                         const char* attr, bool flag, const QString& cannotOpenText) {
  TXmlDocument doc;
  const TDocStatus status = EditProjectDocument(fileName, doc, [&](TXmlDocument& d) {
    return SetExistingConfigAttr(FindModuleElement(d), id, attr, OnOff(!flag));
  });
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  if (status == TDocStatus::LoadFailed) ShowInfo(cannotOpenText);
  return status;
}

}  // namespace

TDocStatus SetTestModeInFile(TMainState& state, const QString& FileName, bool Flag,
                             const QString& cannotOpenText) {
  return SetAttrInFile(state, FileName, "testmode", "value", Flag, cannotOpenText);
}

TDocStatus SetStartupZoomPreviewInFile(TMainState& state, const QString& FileName, bool Flag,
                                       const QString& cannotOpenText) {
  return SetAttrInFile(state, FileName, "startupzoom", "preview", Flag, cannotOpenText);
}
