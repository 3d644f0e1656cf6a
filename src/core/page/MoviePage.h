#pragma once
// The page in which the Flash control plays a player movie: one movie box
// filling the page, the variables handed over as they were set, and the
// player script that the movie file names, loaded from the movie's folder
// (the page's base address).

#include <QString>

#include "core/page/MovieFile.h"

// `scale` as the control was given it ("noScale" plays the map at its own
// size, anything else fits it into the box); `bgColor` six hexadecimal
// digits RRGGBB (anything else gives white).
QString MovieHostPage(const TMovieFile& movie, const QString& movieName, const QString& flashVars,
                      const QString& scale, const QString& bgColor);
