#pragma once
// Small rules of the map option controls: the names behind the land effect
// radio buttons, the two-letter title alignment code, the sliding direction
// box, the opacity range and the preview tiles of the background patterns.

#include <QImage>
#include <QString>

// Land highlight effect names by radio button: 0 "none", 1 "dropshadow",
// 2 "glow"; empty text for any other index.
QString LandEffectName(int index);

// The title alignment code after a click on the alignment button with `tag`:
// tags 0, 1, 2 put "l", "c", "r" into the second letter, tags 3, 4, 5 put
// "t", "m", "b" into the first. A code that is not two letters long is first
// completed from "tl"; an unknown tag leaves the code as it is.
QString TitleAlignWithTag(const QString& code, int tag);

// The effect box item that enables the sliding direction box ("Sliding").
constexpr int kSlidingEffectIndex = 4;
inline bool MapFXDirectionEnabled(int effectIndex) { return effectIndex == kSlidingEffectIndex; }

// Opacity fields take whole numbers from 0 to 100.
constexpr int kOpacityMin = 0;
constexpr int kOpacityMax = 100;

// The 64 x 64 preview tile of the pattern with the item index of the pattern
// box (0 none ... 6 cross): dark marks on white. A blank white tile for
// "none" and for an index outside 0 to 6.
QImage BgPatternTile(int index);
