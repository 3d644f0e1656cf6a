#pragma once
// A published folder for the upload tests: a new project of the shipped
// "usa" template published by the core, with user files added so that the
// folder holds a chosen number of files.

#include <QString>
#include <QStringList>

namespace publishfixture {

// Needs the shipped program folder (testenv::UseShippedProgramFolder).
// Publishes into `folder` (created) and returns the page name, or an empty
// text when the project holds more than `files` files already or fails.
QString PublishUsaProject(const QString& folder, int files = 12);

// Every regular file below `folder`, relative to it with "/", sorted; links
// are neither listed nor followed.
QStringList FilesBelow(const QString& folder);

// A script's or a page's name ("*.js" script twins among them).
bool IsScriptOrPage(const QString& name);

}  // namespace publishfixture
