#pragma once
// The page in which the Flash control plays a loader movie: one movie box
// filling the page, the variables handed over as they were set, and the
// program's map player, asked for beside the movie (the page's base address
// is the movie's folder, where the player's files are always the program's:
// see MapRequest.h). The page carries the map pages' policy itself, as it is
// no file that the scheme answers.

#include <QString>

// `scale` as the control was given it ("noScale" plays the map at its own
// size, anything else fits it into the box); `bgColor` six hexadecimal
// digits RRGGBB (anything else gives white).
QString MovieHostPage(const QString& movieName, const QString& flashVars, const QString& scale,
                      const QString& bgColor);
