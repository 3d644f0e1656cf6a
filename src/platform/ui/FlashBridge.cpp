/*
 * Gives the player page two functions and relays what they receive as Qt signals. A movie message
 * goes over the web channel to FSCommand, which emits Command only if IsLoaderMessage accepts it.
 */
#include "platform/ui/FlashBridge.h"

#include <QFile>

#include "core/overlays/EditPanel.h"

void TFlashBridge::FSCommand(const QString& command, const QString& args) {
  if (IsLoaderMessage(command, args)) Q_EMIT Command(command, args);
}

QString TFlashBridge::PageScript() {
  QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString script;
  // If the client cannot be read, the script is still returned; where the page has no QWebChannel,
  // the two functions exist but their calls stay queued.
  if (client.open(QIODevice::ReadOnly)) script = QString::fromUtf8(client.readAll());
  script += QStringLiteral(R"JS(
;(function () {
  var queue = [];
  window.olvanta_DoFSCommand = function (c, a) { queue.push(["c", String(c), String(a)]); };
  window.olvanta_MovieReady = function (ok) { queue.push(["r", !!ok]); };
  if (typeof QWebChannel === "undefined" || typeof qt === "undefined") return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var movie = channel.objects.movie;
    window.olvanta_DoFSCommand = function (c, a) { movie.FSCommand(String(c), String(a)); };
    window.olvanta_MovieReady = function (ok) { movie.Ready(!!ok); };
    queue.forEach(function (m) {
      if (m[0] === "c") movie.FSCommand(m[1], m[2]); else movie.Ready(m[1]);
    });
    queue = [];
  });
})();
)JS");
  return script;
}
