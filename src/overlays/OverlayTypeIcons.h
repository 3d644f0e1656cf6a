#pragma once
// The overlay editor's pictures of the ten overlay types (24 x 24, in the
// order of the type table: point, line, curve, txtlabel, logo, legend,
// region_rect, region_circle, region_poly, path) and of its two other
// commands, painted in code.

#include <QIcon>
#include <QPixmap>

QPixmap OverlayTypeIcon(int index);
QPixmap MajorCityIcon();
QPixmap StartupZoomIcon();
