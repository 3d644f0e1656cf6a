#pragma once
// The map title: the module settings "title" (the title as an HTML fragment),
// "titlefont" and "titlealign".

#include <QString>

#include <pugixml.hpp>

struct TTitleFont {
  QString Face = QStringLiteral("MS Sans Serif");
  int Size = 8;
  QString Color = QStringLiteral("000000");  // RRGGBB
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  bool operator==(const TTitleFont&) const = default;
};

// The stored title: the font tag, the opening style tags (b, i, u), the title
// as typed, the closing style tags in the same order, and "</font>". The font
// name is escaped (&, ", <, >) so that a name holding a quote or ">" cannot end
// the attribute or the tag early.
QString BuildTitleText(const TTitleFont& font, const QString& title);
// The title back from a stored text: the first "<font" through the next ">"
// and the first occurrence of each of <b> <i> <u> </b> </i> </u> </font> are
// removed, compared with letter case.
QString StripTitleTags(const QString& text);
// The font name of the stored text's font tag, unescaped; empty without one.
QString TitleFontFace(const QString& text);

// Reading: false (output untouched) when the setting is missing.
bool ReadTitleConfig(pugi::xml_node module, QString& title);  // stripped title
bool ReadTitleFontConfig(pugi::xml_node module, TTitleFont& font);
bool ReadTitleAlignConfig(pugi::xml_node module, QString& align);
// Writing, find or create; false when `module` is null.
bool WriteTitleConfig(pugi::xml_node module, const TTitleFont& font, const QString& title);
bool WriteTitleFontConfig(pugi::xml_node module, const TTitleFont& font);
bool WriteTitleAlignConfig(pugi::xml_node module, const QString& align);
