#pragma once
// The object through which a player page talks to its Flash control (over a
// web channel): the page calls FSCommand for each movie message and Ready
// once it has drawn, or failed to. Only the map player's messages with the
// arguments each takes are passed on (IsLoaderMessage); anything else a
// script of the page may send is dropped.

#include <QObject>
#include <QString>

class TFlashBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  Q_INVOKABLE void FSCommand(const QString& command, const QString& args);
  Q_INVOKABLE void Ready(bool ok) { Q_EMIT Readied(ok); }

  // The script that the page runs before its own: the web channel client and
  // the two functions the player calls, olvanta_DoFSCommand(command, args)
  // and olvanta_MovieReady(ok). Calls made before the channel is open are
  // kept and delivered in order.
  static QString PageScript();

 Q_SIGNALS:
  void Command(const QString& command, const QString& args);
  void Readied(bool ok);
};
