#pragma once
// One read or write of a project document file: load it afresh, check the
// root, read or change it, save it. Failures are returned, never thrown; a
// file that fails to load is left exactly as it was.

#include <QString>

#include <functional>

class TXmlDocument;

enum class TDocStatus {
  Ok,
  LoadFailed,   // missing, unreadable or not well-formed
  NotAProject,  // the root element is not `zariroviz`
  Unchanged,    // the change found nothing to write; the file was not saved
  SaveFailed,   // the old file is still whole
};

// Loads `path` into `doc` and checks the project root.
TDocStatus LoadProjectDocument(const QString& path, TXmlDocument& doc);
// Loads `path` into `doc`, runs `change` and saves to `path` when it returns
// true. `doc` holds the changed document afterwards.
TDocStatus EditProjectDocument(const QString& path, TXmlDocument& doc,
                               const std::function<bool(TXmlDocument&)>& change);
// The same with a document of its own.
TDocStatus EditProjectFile(const QString& path, const std::function<bool(TXmlDocument&)>& change);
