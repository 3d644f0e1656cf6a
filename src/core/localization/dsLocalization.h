#pragma once
// Run-time translation from XML language files. A catalogue (Languages.xml)
// lists the languages; each language folder holds one Language.xml whose CDATA
// sections become a flat table of dotted keys, e.g.
//   Application.frmMain.miFile.Caption = "File"
//   Messages.ItemId4                   = "Can't open xml file"
// The table is applied to a window by walking its objects by objectName and
// setting texts by the property names the language files use.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>

#include "core/localization/TLanguageInfo.h"

class QObject;

class TdsLocalization {
 public:
  struct TTranslation {
    QString Key;
    QString Text;
  };

  // Sets one text on `obj`. `path` holds the property name and, for list
  // items, the item part ("Items", "String3"). Returns whether it set something.
  // The widget layer installs one; without it only string properties declared
  // in the object's meta object are set.
  using TPropertyWriter =
      std::function<bool(QObject* obj, const QStringList& path, bool recurse, const QString& text)>;

  TdsLocalization() = default;
  TdsLocalization(const TdsLocalization&) = delete;
  TdsLocalization& operator=(const TdsLocalization&) = delete;

  // Reads Folder/Languages.xml. A missing catalogue empties the list and gives
  // false; an unreadable or malformed one gives false and keeps the list as it
  // was (LastError() tells why). A catalogue that was read gives true.
  bool LoadLanguageList(const QString& folder);
  // Loads one language file into the table. Gives false and keeps the previous
  // table when the file is missing, unreadable, malformed or has no
  // `Localization` element.
  bool LoadLanguageFile(const QString& fileName);
  const QString& LastError() const { return FLastError; }

  // Applies every key below Prefix + root name + "." to `root` and the objects
  // below it. The root name is "Application" for the application object,
  // otherwise its objectName. Returns how many keys set something.
  int TranslateComponent(QObject* root, const QString& prefix, bool recurse);
  // Sets the dotted `path` below `obj` to `text`; returns whether something was set.
  bool ApplyText(QObject* obj, const QString& path, bool recurse, const QString& text);

  // The text of "Messages.ItemId<n>" ("Filters.ItemId<n>", "Strings.ItemId<n>"),
  // or `def` when the table has no such key.
  QString GetMessage(int n, const QString& def) const;
  QString GetFilter(int n, const QString& def) const;
  QString GetString(int n, const QString& def) const;

  // The table in its order; keys compare without letter case.
  const QList<TTranslation>& Translations() const { return FTranslations; }
  bool HasTranslation(const QString& key) const;
  QString Translation(const QString& key, const QString& def = QString()) const;
  // Stores a text; a key already present (any letter case) takes the new key
  // and text in its place; an empty text removes the key.
  void SetTranslation(const QString& key, const QString& text);
  void ClearTranslations();

  // The catalogue's languages in catalogue order, one per id.
  const QList<TLanguageInfo>& LanguageList() const { return FLanguageList; }
  // The entry of an id (compared without letter case), or null.
  const TLanguageInfo* FindLanguage(const QString& id) const;

  void SetPropertyWriter(TPropertyWriter writer) { FWriter = std::move(writer); }

  // Item addressing of string lists: `part` must be "String" followed by a
  // decimal index below `count`. Returns the index, or -1.
  static int StringItemIndex(const QString& part, int count);
  // Sets item `part` of `list`; returns whether the item exists.
  static bool SetWideStringsItem(QStringList& list, const QString& part, const QString& text);
  // Texts of the application object: Title, Hint, HelpFile, kept as its
  // properties of those names.
  static bool SetApplicationText(const QString& name, const QString& text);

 private:
  void LoadNode(pugi::xml_node node, const QString& prefix);
  bool WriteProperty(QObject* obj, const QStringList& parts, bool recurse, const QString& text);
  void RebuildIndex();

  QList<TTranslation> FTranslations;
  QHash<QString, qsizetype> FIndex;  // case-folded key -> position in FTranslations
  QList<TLanguageInfo> FLanguageList;
  TPropertyWriter FWriter;
  QString FLastError;
};

// The program's one localization engine.
extern TdsLocalization Localizer;
