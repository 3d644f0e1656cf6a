/*
 * Turns XML language files into a flat table of dotted keys and writes those texts into live
 * objects. LoadLanguageFile walks the document through LoadNode, which joins element names into
 * keys and stores them with SetTranslation. The table is an ordered list plus a hash from folded
 * key to list position, and the two must change together. TranslateComponent then picks the keys
 * under a root object, and ApplyText tries each one as an application text, a property or a child
 * object, in that order. A language file has to be loaded before translating, since an empty table
 * applies nothing and lookups return their default.
 */
#include "core/localization/dsLocalization.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaProperty>
#include <QObject>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

TdsLocalization Localizer;

namespace {

const QString kItemPrefix = QStringLiteral("String");

// WriteProperty refuses these names because FindChildObject locates objects by objectName; a
// translated name would make later keys miss the object.
bool IsNameProperty(const QString& name) {
  return name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("objectName"), Qt::CaseInsensitive) == 0;
}

// Parents whose Item children are keyed by Id. The comparison is case-sensitive, unlike lookups in
// the table.
bool IsNumberedListParent(const QString& name) {
  return name == QLatin1String("Messages") || name == QLatin1String("Filters") ||
         name == QLatin1String("Paths") || name == QLatin1String("Strings");
}

// The object below `parent` named `name`; an exact name wins over one that
// differs only in letter case.
QObject* FindChildObject(QObject* parent, const QString& name) {
  // Unnamed objects have an empty objectName, so an empty key part could otherwise match one of
  // them.
  if (name.isEmpty()) return nullptr;
  // Both searches cover the whole tree below the parent, not just direct children, so a key need
  // not name the containers in between.
  if (QObject* exact = parent->findChild<QObject*>(name)) return exact;
  const QList<QObject*> all = parent->findChildren<QObject*>();
  for (QObject* child : all)
    if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

}  // namespace

// --- Catalogue and language files ----------------------------------------------

bool TdsLocalization::LoadLanguageList(const QString& folder) {
  const QString dir = AddTrailingBackslash(folder);
  const QString catalogue = dir + QStringLiteral("Languages.xml");
  if (!QFileInfo(catalogue).isFile()) {
    FLanguageList.clear();
    FLastError = QStringLiteral("no languages catalogue: %1").arg(catalogue);
    return false;
  }
  TXmlDocument doc;
  if (!doc.Load(catalogue)) {
    FLastError = doc.LastError();
    return false;
  }

  QList<TLanguageInfo> list;
  for (const pugi::xml_node language : doc.RootNamed("Languages").children("Language")) {
    TLanguageInfo info;
    for (const pugi::xml_node child : language.children()) {
      if (child.type() != pugi::node_element) continue;
      const QString name = XmlName(child);
      if (name == QLatin1String("Id")) {
        info.Id = XmlText(child);
        // Id "de" gives "de/" and "de/Language.xml" below the folder; whether that file exists is
        // not checked here. Display may stand before or after Id.
        info.Path = dir + info.Id + QLatin1Char('/');
        info.FileName = info.Path + QStringLiteral("Language.xml");
      } else if (name == QLatin1String("Display")) {
        info.Display = XmlText(child);
      }
    }
    if (info.Id.isEmpty()) continue;
    // A repeated id takes the later data in the place of the first.
    auto same = std::find_if(list.begin(), list.end(), [&](const TLanguageInfo& known) {
      return known.Id.compare(info.Id, Qt::CaseInsensitive) == 0;
    });
    if (same != list.end())
      *same = info;
    else
      list.append(info);
  }
  FLanguageList = list;
  FLastError.clear();
  return true;
}

// The pointer refers into FLanguageList, so it must not be kept across a later LoadLanguageList
// call.
const TLanguageInfo* TdsLocalization::FindLanguage(const QString& id) const {
  for (const TLanguageInfo& info : FLanguageList)
    if (info.Id.compare(id, Qt::CaseInsensitive) == 0) return &info;
  return nullptr;
}

bool TdsLocalization::LoadLanguageFile(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) {
    FLastError = FormatText(LocalText(TMsg::LanguageFileMissing), {fileName});
    return false;
  }
  TXmlDocument doc;
  if (!doc.Load(fileName)) {
    FLastError = doc.LastError();
    return false;
  }
  const pugi::xml_node root = doc.RootNamed("Localization");
  if (!root) {
    FLastError = FormatText(LocalText(TMsg::LanguageElementMissing), {fileName});
    return false;
  }
  // Cleared only after the last check that can fail, which is what keeps the old table on an
  // error. The root element's own name is not part of the keys, so its children start with an
  // empty prefix.
  ClearTranslations();
  for (const pugi::xml_node child : root.children()) LoadNode(child, QString());
  FLastError.clear();
  return true;
}

// For a CDATA node the prefix is already the complete key; for an element it is the path above it,
// ending in a dot or empty. Two CDATA sections in one element share a key, so the later one wins,
// and an empty one removes the key.
void TdsLocalization::LoadNode(pugi::xml_node node, const QString& prefix) {
  if (node.type() == pugi::node_cdata) {
    SetTranslation(prefix, QString::fromUtf8(node.value()));
    return;
  }
  if (node.type() != pugi::node_element) return;  // plain text, comments: no entries

  QString name = XmlName(node);
  const QString id = XmlAttr(node, "Id");
  // An Item with Id "4" under Messages becomes "ItemId4", so its CDATA is stored as
  // "Messages.ItemId4". Without this, all items of a list would share the key "Messages.Item" and
  // overwrite each other.
  if (name == QLatin1String("Item") && !id.isEmpty() && IsNumberedListParent(XmlName(node.parent())))
    name = QStringLiteral("ItemId") + id;

  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_cdata)
      LoadNode(child, prefix + name);
    else
      LoadNode(child, prefix + name + QLatin1Char('.'));
  }
}

// --- The table -----------------------------------------------------------------

bool TdsLocalization::HasTranslation(const QString& key) const {
  return FIndex.contains(key.toCaseFolded());
}

QString TdsLocalization::Translation(const QString& key, const QString& def) const {
  const auto it = FIndex.constFind(key.toCaseFolded());
  return it == FIndex.cend() ? def : FTranslations.at(*it).Text;
}

void TdsLocalization::SetTranslation(const QString& key, const QString& text) {
  if (key.isEmpty()) return;
  const QString folded = key.toCaseFolded();
  const auto it = FIndex.constFind(folded);
  if (text.isEmpty()) {
    if (it == FIndex.cend()) return;
    // Removal moves the later entries down by one, so their positions in FIndex are stale until
    // the rebuild: removing entry 1 of four turns 2 and 3 into 1 and 2.
    FTranslations.removeAt(*it);
    RebuildIndex();
  } else if (it != FIndex.cend()) {
    FTranslations[*it] = {key, text};
  } else {
    // The size before the append is the position the new entry gets, so the insert has to come
    // first.
    FIndex.insert(folded, FTranslations.size());
    FTranslations.append({key, text});
  }
}

void TdsLocalization::ClearTranslations() {
  FTranslations.clear();
  FIndex.clear();
}

void TdsLocalization::RebuildIndex() {
  FIndex.clear();
  for (qsizetype i = 0; i < FTranslations.size(); ++i)
    FIndex.insert(FTranslations.at(i).Key.toCaseFolded(), i);
}

// The key must match what LoadNode builds. The Id is kept there as text, so an Id of "04" is not
// found by n = 4.
QString TdsLocalization::GetMessage(int n, const QString& def) const {
  return Translation(QStringLiteral("Messages.ItemId") + QString::number(n), def);
}

QString TdsLocalization::GetFilter(int n, const QString& def) const {
  return Translation(QStringLiteral("Filters.ItemId") + QString::number(n), def);
}

QString TdsLocalization::GetString(int n, const QString& def) const {
  return Translation(QStringLiteral("Strings.ItemId") + QString::number(n), def);
}

// --- Applying the table to objects ----------------------------------------------

int TdsLocalization::TranslateComponent(QObject* root, const QString& prefix, bool recurse) {
  if (!root) return 0;
  const QString rootName = root == QCoreApplication::instance() ? QStringLiteral("Application")
                                                                 : root->objectName();
  // With prefix "Application." and root "frmMain" the head is "Application.frmMain.", which leaves
  // "miFile.Caption" of a key as the path. The closing dot keeps keys of a "frmMain2" out.
  const QString head = prefix + rootName + QLatin1Char('.');
  // A copy: setting a text may run code that reads the table.
  const QList<TTranslation> lines = FTranslations;
  int applied = 0;
  for (const TTranslation& line : lines) {
    // The head matched without letter case, so it is cut off by its length.
    if (!line.Key.startsWith(head, Qt::CaseInsensitive)) continue;
    if (ApplyText(root, line.Key.mid(head.size()), recurse, line.Text)) ++applied;
  }
  return applied;
}

bool TdsLocalization::ApplyText(QObject* obj, const QString& path, bool recurse, const QString& text) {
  if (!obj || path.isEmpty()) return false;
  const QStringList parts = path.split(QLatin1Char('.'));
  const QString& first = parts.first();

  bool set = false;
  if (obj == QCoreApplication::instance() && parts.size() == 1) set = SetApplicationText(first, text);
  // A property of the object itself goes before a child of the same name. For "miFile.Caption" on
  // a form without a miFile property, this fails and the step below passes "Caption" to the child
  // miFile.
  if (!set) set = WriteProperty(obj, parts, recurse, text);
  if (!set && recurse && parts.size() > 1) {
    if (QObject* child = FindChildObject(obj, first))
      set = ApplyText(child, parts.mid(1).join(QLatin1Char('.')), recurse, text);
  }
  return set;
}

bool TdsLocalization::WriteProperty(QObject* obj, const QStringList& parts, bool recurse,
                                    const QString& text) {
  const QString& first = parts.first();
  if (first.isEmpty() || IsNameProperty(first)) return false;
  // The writer gets the first try; when it returns false, the declared property is still tried.
  if (FWriter && FWriter(obj, parts, recurse, text)) return true;

  // Without a writer for it: a declared property of exactly that name. Dynamic
  // properties are never created.
  const QMetaObject* meta = obj->metaObject();
  const int index = meta->indexOfProperty(first.toUtf8().constData());
  if (index < 0) return false;
  const QMetaProperty property = meta->property(index);
  if (!property.isWritable()) return false;
  const int type = property.metaType().id();
  if (parts.size() == 1 && type == QMetaType::QString) return property.write(obj, text);
  if (parts.size() == 2 && recurse && type == QMetaType::QStringList) {
    // The property gives a copy of the list, so one item is changed and the whole list written
    // back. "Items.String3" replaces the fourth item; a missing item leaves the property
    // unwritten.
    QStringList list = property.read(obj).toStringList();
    return SetWideStringsItem(list, parts.at(1), text) && property.write(obj, list);
  }
  return false;
}

int TdsLocalization::StringItemIndex(const QString& part, int count) {
  if (!part.startsWith(kItemPrefix)) return -1;
  const QStringView digits = QStringView(part).mid(kItemPrefix.size());
  // Nine digits at most, so the largest value, 999999999, fits an int and toInt cannot overflow.
  if (digits.isEmpty() || digits.size() > 9) return -1;
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  const int n = digits.toInt();
  // "String3" gives 3 for a list of five and -1 for a list of three; items are never added.
  return n < count ? n : -1;
}

bool TdsLocalization::SetWideStringsItem(QStringList& list, const QString& part, const QString& text) {
  const int n = StringItemIndex(part, int(list.size()));
  if (n < 0) return false;
  list[n] = text;
  return true;
}

bool TdsLocalization::SetApplicationText(const QString& name, const QString& text) {
  // Kept on the application object for whoever shows them. The title is not
  // Qt's display name, which Qt appends to the title of every window.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  for (const char* property : {"Title", "Hint", "HelpFile"}) {
    if (name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0) {
      // The property is stored under the spelling in the table above, whatever case the key used.
      // The result of setProperty is not used because Qt returns false for a dynamic property even
      // when it was stored.
      app->setProperty(property, text);
      return true;
    }
  }
  return false;
}
