#pragma once
// The program's own map player as the program puts it into a map folder
// (a work folder, a published folder): what tests compare such a folder with.

#include <QByteArray>
#include <QString>

namespace testplayer {

// What the program's player file `name` (one of MapPlayerFiles()) holds
// where the program puts it: the file of the program folder's Files/, or for
// the player's base file the program's parts joined. A base file that cannot
// be joined fails the test that asks.
QByteArray ProgramPlayer(const QString& name);

}  // namespace testplayer
