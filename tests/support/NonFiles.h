#pragma once
// Names a user may pick that hold no regular file, for the tests of what
// reads a file by the name the user gave: a named pipe without a writer, a
// device, a folder and links to them, beside a link to a real file, which
// is read like the file.

#include <QString>

#include <vector>

namespace nonfiles {

struct TNamed {
  const char* label;
  QString name;      // the name to pass
  const char* kind;  // what stands there, as a refusal says it ("a named pipe"); null: a regular file
};

struct TNames {
  QString pipe;  // the named pipe the cases lead to
  std::vector<TNamed> cases;
};

// Makes in `folder` (ending in "/") a named pipe and a folder, links to
// them, to /dev/zero and to `file`, all named with `suffix`, and gives the
// cases: each of these and /dev/zero itself. What cannot be made fails the
// test.
TNames Make(const QString& folder, const QString& file, const QString& suffix);

// How an archive named `name` that holds `kind` is refused.
QString Refusal(const QString& name, const char* kind);

}  // namespace nonfiles
