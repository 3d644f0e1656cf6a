#pragma once
// The size of the map on the page (the publish size, stored as the project
// root's width and height) and the size that a written page gives its movie.
//
// A size is a number of pixels or a percentage: digits with an optional
// fractional part, optionally followed by "%"; blanks around it are dropped.
// Sizes go into the page as attribute values, so any other text is refused:
// typed sizes keep the previous value, stored or template sizes give "100%".
// The 2880 limit shown beside the edits is not enforced.

#include <QChar>
#include <QString>

struct TMainState;

struct TPublishSize {
  QString Width;
  QString Height;
  bool operator==(const TPublishSize&) const = default;
};

// "100%", the default size and the Full Size preset.
QString FullSizeText();

bool IsPublishSizeText(const QString& text);
// The trimmed text when it is a size, otherwise `fallback`.
QString CheckedSizeText(const QString& text, const QString& fallback);
TPublishSize CheckedSize(const TPublishSize& size, const TPublishSize& fallback);
// Either side holds "%" (any text that does counts as relative).
bool IsRelativeSize(const TPublishSize& size);

TPublishSize PublishSizeOf(const TMainState& state);
TPublishSize MapSizeOf(const TMainState& state);
void SetPublishSize(TMainState& state, const TPublishSize& size);

// The movie size of a page. Full layout: the publish size, whatever it holds;
// another layout never gets a relative size, so a relative publish size
// gives the map's own size. A side that is no size counts as "100%", before
// the rule (publish size) and after it (map size).
TPublishSize PageMovieSize(bool fullLayout, const TPublishSize& publish, const TPublishSize& map);

// The publish size each command leaves in the state (the two edits then show it).
// "Full Size".
TPublishSize FullPublishSize();
// "Original Size": the map's own size (a side that is no size, from a foreign
// template, keeps its current value).
TPublishSize OriginalPublishSize(const TMainState& state);
// Leaving either edit or Enter in it: both typed texts are taken; a text that
// is no size is refused and that side keeps its current value.
TPublishSize TypedPublishSize(const TMainState& state, const QString& typedWidth,
                              const QString& typedHeight);
// After a project is opened or created: the stored size, with a side that is
// no size (a foreign project's attribute) replaced by "100%".
TPublishSize CheckedPublishSize(const TMainState& state);
// Of the keys typed into the size edits only Enter commits; the key itself is
// left to the edit.
bool IsPublishSizeCommitKey(QChar key);
