/*
 * Maps the four page layouts to names, buttons and template files, and applies a chosen layout to
 * the state. Every name is a fixed prefix plus the same suffix, and the lookups rebuild those
 * names and compare, so both directions agree.
 */
#include "core/page/PageLayout.h"

#include <array>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/PublishSize.h"

namespace {

constexpr std::array<TPageLayout, 4> kLayouts = {TPageLayout::Left, TPageLayout::Center,
                                                 TPageLayout::Right, TPageLayout::Full};

// Without a default case, an enumerator added later would fall through to "Full".
QString Suffix(TPageLayout layout) {
  switch (layout) {
    case TPageLayout::Left: return QStringLiteral("Left");
    case TPageLayout::Center: return QStringLiteral("Center");
    case TPageLayout::Right: return QStringLiteral("Right");
    case TPageLayout::Full: break;
  }
  return QStringLiteral("Full");
}

}  // namespace

QString PageLayoutName(TPageLayout layout) { return QStringLiteral("Layout_") + Suffix(layout); }

std::optional<TPageLayout> PageLayoutOfName(const QString& name) {
  for (TPageLayout layout : kLayouts)
    if (name.compare(PageLayoutName(layout), Qt::CaseInsensitive) == 0) return layout;
  return std::nullopt;
}

// Unlike PageLayoutOfName, the comparison minds letter case.
std::optional<TPageLayout> PageLayoutOfButton(const QString& objectName) {
  for (TPageLayout layout : kLayouts)
    if (objectName == ToolbarLayoutButtonName(layout) || objectName == PanelLayoutButtonName(layout))
      return layout;
  return std::nullopt;
}

QString ToolbarLayoutButtonName(TPageLayout layout) {
  return QStringLiteral("btnToolbarLayout") + Suffix(layout);
}

QString PanelLayoutButtonName(TPageLayout layout) { return QStringLiteral("btnLayout") + Suffix(layout); }

// The name is stored even when the result is false. With Left chosen, a "100%" publish size
// becomes the map's own size, while a fixed size stays as it was.
bool ChoosePageLayout(TMainState& state, TPageLayout layout) {
  state.LayoutName = PageLayoutName(layout);
  if (layout == TPageLayout::Full) {
    if (state.IsCustomMap()) return false;
    SetPublishSize(state, FullPublishSize());
    return true;
  }
  if (!IsRelativeSize(PublishSizeOf(state))) return false;
  SetPublishSize(state, OriginalPublishSize(state));
  return true;
}

QString LayoutTemplatePath(const QString& layoutName) {
  return FilesDir + layoutName + QStringLiteral(".htm");
}
