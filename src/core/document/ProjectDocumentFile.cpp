/*
 * Chains load, root check, callback and save so that the first step to fail decides the status,
 * and the file is written only after the callback returned true.
 */
#include "core/document/ProjectDocumentFile.h"

#include "core/xml/XmlDocument.h"

TDocStatus LoadProjectDocument(const QString& path, TXmlDocument& doc) {
  if (!doc.Load(path)) return TDocStatus::LoadFailed;
  return doc.RootNamed("zariroviz") ? TDocStatus::Ok : TDocStatus::NotAProject;
}

TDocStatus EditProjectDocument(const QString& path, TXmlDocument& doc,
                               const std::function<bool(TXmlDocument&)>& change) {
  const TDocStatus loaded = LoadProjectDocument(path, doc);
  if (loaded != TDocStatus::Ok) return loaded;
  // On false, `doc` keeps whatever the callback altered; only the file stays as it was.
  if (!change(doc)) return TDocStatus::Unchanged;
  return doc.Save(path) ? TDocStatus::Ok : TDocStatus::SaveFailed;
}

TDocStatus EditProjectFile(const QString& path, const std::function<bool(TXmlDocument&)>& change) {
  TXmlDocument doc;
  return EditProjectDocument(path, doc, change);
}
