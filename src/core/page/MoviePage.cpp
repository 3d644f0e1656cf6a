/*
 * Builds the text of the page around one movie box, with the caller's strings escaped for their
 * attributes and the colour checked before it enters the style sheet.
 */
#include "core/page/MoviePage.h"

#include "core/page/MapRequest.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"

QString MovieHostPage(const QString& movieName, const QString& flashVars, const QString& scale,
                      const QString& bgColor) {
  // PageBgColor returns a valid colour unchanged, so a difference means a bad one: "12AB" comes
  // back as "EEEEEE", differs, and gives "FFFFFF".
  const QString color = PageBgColor(bgColor) == bgColor ? bgColor : QStringLiteral("FFFFFF");
  // The file that the player's script loads for every map lies beside it:
  // asked for with the page, it loads while that script does.
  const QString parts =
      QStringLiteral("<link rel=\"preload\" as=\"script\" href=\"") + MapPlayerBaseFile() + QStringLiteral("\">\n");
  // A policy in a meta element governs only what follows it, so it must stay ahead of the preload
  // link and the script.
  return QStringLiteral("<!DOCTYPE html>\n<html><head>") + MapPagePolicyMeta() +
         QStringLiteral(
             "<meta charset=\"utf-8\">\n"
             "<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#") +
         color + QStringLiteral("}</style>\n") + parts +
         QStringLiteral(
             "</head><body>\n"
             "<div class=\"olvanta-movie\" data-host=\"control\" data-movie=\"") +
         HtmlEscaped(movieName) + QStringLiteral("\" data-base=\"\" data-flashvars=\"") + HtmlEscaped(flashVars) +
         QStringLiteral("\" data-scale=\"") + HtmlEscaped(scale) +
         QStringLiteral("\" data-width=\"100%\" data-height=\"100%\"></div>\n<script src=\"olvanta-player.js\"></script>\n"
                        "</body></html>\n");
}
