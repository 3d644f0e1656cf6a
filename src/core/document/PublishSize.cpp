/*
 * Validates size texts and derives the publish and movie sizes from the main state. The checks
 * work side by side: CheckedSize judges width and height separately, so one bad side falls back
 * without touching the other. The functions differ mainly in which size they check and which they
 * fall back to; only SetPublishSize changes the state.
 */
#include "core/document/PublishSize.h"

#include <QRegularExpression>

#include "core/document/MainState.h"

QString FullSizeText() { return QStringLiteral("100%"); }

bool IsPublishSizeText(const QString& text) {
  // The anchors make the whole text count: "640", "12.5" and "80%" pass, while "12.", ".5", "-3"
  // and "80 %" fail. The pattern is built once and shared by later calls.
  static const QRegularExpression size(QStringLiteral("^[0-9]+(\\.[0-9]+)?%?$"));
  return size.match(text.trimmed()).hasMatch();
}

QString CheckedSizeText(const QString& text, const QString& fallback) {
  return IsPublishSizeText(text) ? text.trimmed() : fallback;
}

TPublishSize CheckedSize(const TPublishSize& size, const TPublishSize& fallback) {
  return {CheckedSizeText(size.Width, fallback.Width), CheckedSizeText(size.Height, fallback.Height)};
}

bool IsRelativeSize(const TPublishSize& size) {
  return size.Width.contains(QLatin1Char('%')) || size.Height.contains(QLatin1Char('%'));
}

TPublishSize PublishSizeOf(const TMainState& state) { return {state.PublishWidth, state.PublishHeight}; }

TPublishSize MapSizeOf(const TMainState& state) { return {state.MapWidth, state.MapHeight}; }

void SetPublishSize(TMainState& state, const TPublishSize& size) {
  state.PublishWidth = size.Width;
  state.PublishHeight = size.Height;
}

TPublishSize PageMovieSize(bool fullLayout, const TPublishSize& publish, const TPublishSize& map) {
  const TPublishSize full = FullPublishSize();
  const TPublishSize checked = CheckedSize(publish, full);
  // One relative side is enough to drop both: outside full layout, "100%" by "600" with an 800 by
  // 400 map gives "800" by "400", not a mixture.
  if (fullLayout || !IsRelativeSize(checked)) return checked;
  return CheckedSize(map, full);
}

TPublishSize FullPublishSize() { return {FullSizeText(), FullSizeText()}; }

TPublishSize OriginalPublishSize(const TMainState& state) {
  return CheckedSize(MapSizeOf(state), PublishSizeOf(state));
}

TPublishSize TypedPublishSize(const TMainState& state, const QString& typedWidth,
                              const QString& typedHeight) {
  return CheckedSize({typedWidth, typedHeight}, PublishSizeOf(state));
}

TPublishSize CheckedPublishSize(const TMainState& state) {
  return CheckedSize(PublishSizeOf(state), FullPublishSize());
}

// 13 is the carriage return; a line feed (10) does not commit.
bool IsPublishSizeCommitKey(QChar key) { return key == QChar(13); }
