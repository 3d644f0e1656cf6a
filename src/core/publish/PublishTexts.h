#pragma once
// What the publishing window and its messages say of a publish: the refusal
// of the work folder, the note of a page published under another name than
// the project's, the lines of what is not in the published folder and why,
// and the message of files that could not be written.

#include <QString>
#include <QStringList>

#include "core/publish/PublishResult.h"

// The message that refuses to publish into `folder`, the work folder or a
// folder inside it.
QString WorkFolderRefusalText(const QString& folder);

// What the publishing window says of the page's name when it is not the
// project's: under which name the page was published instead, and why: each
// rule that changed the name and only those (PageNaming()), a character
// that cannot be seen by its name or code ("a tab", "U+0001", never the
// character itself), and when the map player's reading changed it, what the
// player would have read otherwise. Empty when the page has the project's
// name.
QString PageNameNote(const TPublishResult& result);

// What the publishing window lists beside the files to upload as not in the
// published folder: each file that could not be written with the reason,
// then each file and folder left out with the reason (the map picture or
// movie with what to do about it), one a line; a file left out whose name
// the folder holds from the program (a script twin it writes) is not
// listed. The page's name is no such file: PageNameNote() tells of it.
QStringList NotPublishedLines(const TPublishResult& result);

// The message of a publish whose files could not all be written: how many
// failed and the system's reason (the one most of them failed for), with
// every such file and its reason in `Details`. Empty when none failed.
struct TPublishFailureMessage {
  QString Text;
  QString Details;
};
TPublishFailureMessage PublishFailureMessage(const TPublishResult& result);
