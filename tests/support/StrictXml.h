#pragma once
// Documents checked by a strict XML parser with namespaces: libxml2's
// xmllint (Debian's libxml2-utils, which scripts/deps.sh installs), as a
// browser's parser reads them: no network, any depth of nesting.

#include <QString>
#include <QStringList>

namespace strictxml {

// The full path of xmllint, or empty when it is not installed.
QString Xmllint();
// What xmllint says of the files `paths`, all read in one run: empty when
// every one is well-formed XML 1.0 with well-formed namespaces (no error
// and no warning), else its messages (or why it did not run).
QString Problems(const QStringList& paths);

}  // namespace strictxml
