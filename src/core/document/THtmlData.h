#pragma once
// The page data `htmldata`: a child of the project root, and the root of the
// page defaults file htmlsettings.xml.

#include <QString>
#include <QStringList>

#include <array>

class TXmlDocument;

struct THtmlData {
  QString Title;
  QString Description;              // may hold line breaks
  std::array<QString, 12> Keywords;  // "keyword1" to "keyword12"
  QString BgColor = QStringLiteral("EEEEEE");  // RRGGBB

  bool operator==(const THtmlData&) const = default;
};

// The item names in the order the writer creates missing items: "title",
// "description", "keyword1" to "keyword12", "bgcolor".
QStringList HtmlDataItemNames();

// Reads the `htmldata` child of the project root, or else the document's root
// `htmldata`, into `data`. Items that are missing leave their field as it was.
// False (nothing read) when the document has neither.
bool ReadHtmlData(const TXmlDocument& doc, THtmlData& data);

// Writes `data` into the document. Project document: the root's `htmldata`
// (created when missing) gets every item, missing items appended in the order
// above, and is then appended again at the end of the root, so it becomes the
// root's last child. Defaults file (`isDefaultsFile`): the root `htmldata` is
// written in place. False (nothing written) when the document has no project
// root, or for a defaults file no `htmldata` root.
bool WriteHtmlData(TXmlDocument& doc, const THtmlData& data, bool isDefaultsFile);
