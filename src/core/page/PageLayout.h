#pragma once
// The four page layouts, their names, the eight buttons that choose them and
// the change a choice makes to the publish size.

#include <QString>

#include <optional>

struct TMainState;

enum class TPageLayout { Left, Center, Right, Full };

// "Layout_Left", "Layout_Center", "Layout_Right", "Layout_Full".
QString PageLayoutName(TPageLayout layout);
// The layout of a name, compared without letter case in the order Left,
// Center, Right, Full; none for any other text.
std::optional<TPageLayout> PageLayoutOfName(const QString& name);
// The layout of one of the eight buttons, by its object name
// ("btnToolbarLayoutLeft", "btnLayoutLeft", ...); none for any other name.
std::optional<TPageLayout> PageLayoutOfButton(const QString& objectName);
// "btnToolbarLayoutLeft" ... and "btnLayoutLeft" ...
QString ToolbarLayoutButtonName(TPageLayout layout);
QString PanelLayoutButtonName(TPageLayout layout);

// A layout button's change of the state: LayoutName := the layout's name.
// Left, Center, Right: a relative publish size becomes the map's own size.
// Full: the publish size becomes "100%" x "100%", except on a custom image map.
// True when the publish size was set, so the edits must show it again.
bool ChoosePageLayout(TMainState& state, TPageLayout layout);

// The page template of a layout: FilesDir + name + ".htm".
QString LayoutTemplatePath(const QString& layoutName);
