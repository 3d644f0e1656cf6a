#pragma once
// The HTML tag tool bar's edits, without widgets: each operation takes the
// text of the served edit with its selection and returns the new text with the
// new selection. Line breaks are "\n" as the edit widgets give them; CR LF is
// also understood. Positions count characters from 0.

#include <QColor>
#include <QString>

struct TTextSelection {
  QString text;
  int selStart = 0;
  int selLength = 0;

  bool operator==(const TTextSelection&) const = default;
};

// The served edit: a multi-line editor, or a one-line edit that cannot hold
// line breaks.
enum class TTagEditKind { MultiLine, SingleLine };

struct TTagPair {
  QString open;
  QString close;

  bool operator==(const TTagPair&) const = default;
};

// The selected text becomes open + selection + close, or open + close goes in
// at the caret. The text that was selected stays selected inside the tags;
// without a selection the caret stands between them.
TTextSelection WrapSelectionText(const TTextSelection& in, const QString& open, const QString& close);

// Turns the selected lines into list items, or inserts an empty list at the
// caret. The caret ends after the inserted text.
TTextSelection MakeBulletListText(const TTextSelection& in, TTagEditKind kind);

// Removes the last tag that ends at or before the caret together with the
// first matching closing tag at or after it ("<br>" goes alone). Nothing
// changes when no tag or no closing tag is found.
TTextSelection RemoveNearestTagText(const TTextSelection& in);

// The editor's text as one line of HTML: every line break becomes "<br>",
// every TAB four blanks.
QString EditorTextToHtml(const QString& text);

// An attribute value safe between double quotes: '"', '<' and '>' become
// entities. Every value the tool bar puts into a tag passes through it.
QString EscapeTagAttribute(const QString& value);

// Six upper-case hexadecimal digits, RRGGBB.
QString ColorToHtmlHex(const QColor& color);

TTagPair ColorTags(const QString& rrggbb);
TTagPair FontSizeTags(const QString& sizeText);
// The font tag with face, colour and size, inside u, b and i when chosen
// (italic outermost).
TTagPair FontTags(const QString& face, const QString& rrggbb, int pointSize, bool underline, bool bold,
                  bool italic);

// The three targets of the add-link dialog.
enum class TAddLinkTarget { SameWindow, PopupWindow, Other };
// Empty for the same window, "_blank" for a popup, `other` for Other.
QString AddLinkTargetText(TAddLinkTarget kind, const QString& other);
// An "a" element with href and target (also when the target is empty); with
// the link style it sits inside blue underlined text.
TTagPair LinkTags(const QString& address, const QString& target, bool applyLinkStyle);
