#include "core/publish/PageHints.h"

#include <QRegularExpression>

#include <cstring>

#include <utility>

#include "core/document/ModuleConfig.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"

namespace {

// The parts that draw each overlay kind (element name), as the player's
// script loads them: curves and paths draw with the line part.
const std::pair<const char*, QStringList>& KindParts(int i) {
  static const std::pair<const char*, QStringList> parts[] = {
      {"point", {QStringLiteral("olvanta-placemark.js")}},
      {"line", {QStringLiteral("olvanta-line.js")}},
      {"curve", {QStringLiteral("olvanta-line.js"), QStringLiteral("olvanta-curve.js")}},
      {"path", {QStringLiteral("olvanta-line.js"), QStringLiteral("olvanta-path.js")}},
      {"ctxtlabel", {QStringLiteral("olvanta-label.js")}},
      {"maplogo", {QStringLiteral("olvanta-image.js")}},
      {"region", {QStringLiteral("olvanta-region.js")}},
      {"legend", {QStringLiteral("olvanta-legend.js")}},
  };
  return parts[i];
}
constexpr int kKinds = 8;

class THints {
 public:
  THints(QString base, const std::function<bool(const QString&)>& exists) : base_(std::move(base)), exists_(exists) {}
  // Announces `name` of the map folder once, when it is plain and there.
  bool Add(const QString& name, const char* as) {
    if (!IsPlainMapFolderName(name) || !exists_(name)) return false;
    const TPageHint hint{base_ + name, QLatin1String(as)};
    if (hints_.contains(hint)) return false;
    hints_.append(hint);
    return true;
  }
  QList<TPageHint> Take() { return std::move(hints_); }

 private:
  QString base_;
  const std::function<bool(const QString&)>& exists_;
  QList<TPageHint> hints_;
};

}  // namespace

bool IsPlainMapFolderName(const QString& name) {
  static const QRegularExpression plain(
      QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*(/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$"));
  return plain.match(name).hasMatch();
}

QList<TPageHint> PlayerPageHints(const TXmlDocument& doc, const QString& base, const QString& dataSource,
                                 const std::function<bool(const QString&)>& exists) {
  static const QRegularExpression plainBase(QStringLiteral("^([A-Za-z0-9_-][A-Za-z0-9_.-]*/)*$"));
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  if (!root || !plainBase.match(base).hasMatch()) return {};
  THints hints(base, exists);
  // The player's first script, which the page loads at its end, and its base
  // file, which that script loads: first, as the browser asks for no more
  // than a few files of one server at a time.
  hints.Add(QStringLiteral("olvanta-player.js"), "script");
  hints.Add(MapPlayerBaseFile(), "script");
  // The parts of the overlay kinds the document holds, in the order the player asks for them.
  QStringList parts;
  for (pugi::xml_node item = root.first_child(); item; item = item.next_sibling())
    for (int k = 0; k < kKinds; ++k)
      if (std::strcmp(item.name(), KindParts(k).first) == 0)
        for (const QString& part : KindParts(k).second)
          if (!parts.contains(part)) parts.append(part);
  for (const QString& part : std::as_const(parts)) hints.Add(part, "script");
  // The document, when the player asks for it before its parts have come: a
  // name in the map folder itself.
  if (dataSource.endsWith(QLatin1String(".xml")) && !dataSource.contains(QLatin1Char('/')))
    hints.Add(dataSource, "fetch");
  // The map movie is read by request; a map picture is drawn as a picture,
  // at the size map.xml gives.
  QString src = XmlAttr(root, "src");
  if (src.isEmpty()) src = QStringLiteral("map.swf");
  if (src.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) {
    hints.Add(src, "fetch");
  } else {
    hints.Add(src, "image");
    hints.Add(QStringLiteral("map.xml"), "fetch");
  }
  const pugi::xml_node module = FindModuleElement(doc);
  const QString moduleSrc = XmlAttr(module, "src");
  if (!moduleSrc.isEmpty()) hints.Add(moduleSrc, "fetch");
  int pictures = 0;
  for (const QString& icon : PlacemarkIconPaths(doc))
    if (pictures < kMaxHintedPictures && hints.Add(icon, "image")) ++pictures;
  hints.Add(ConfigValue(module, "bgimage").trimmed(), "image");
  return hints.Take();
}

QString PageHintMarkup(const QList<TPageHint>& hints) {
  QString out;
  for (const TPageHint& hint : hints) {
    out += QStringLiteral("<link rel=\"preload\" href=\"") + HtmlEscaped(hint.Href) + QStringLiteral("\" as=\"") +
           hint.As + QLatin1Char('"');
    // A request of the player's is a CORS request of the page's own origin.
    if (hint.As == QLatin1String("fetch")) out += QStringLiteral(" crossorigin");
    out += QStringLiteral(">\n");
  }
  return out;
}
