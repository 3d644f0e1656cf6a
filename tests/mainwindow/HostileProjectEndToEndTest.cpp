// Project files from someone else, each made hostile in one way of the table
// in support/HostileProject.h, through the whole editor: opened in the main
// window (its preview), in the overlay editor (the edit panel's map
// control), shown by Preview in Browser from the disk in chromium, and
// published and opened from the published folder in chromium. In every one
// of these the map is drawn by the program's current player in the colours
// of the document, none of the project's code runs, nothing reaches the
// listener on the loopback, and the canary file outside the work folder is
// never opened. A project saved with an earlier player draws and publishes
// with the current one. The published folder holds only the files of the
// kinds a map shows, and each of them, opened on its own from a web server
// on the loopback (with the type its suffix gives, with none, which the
// browser then guesses, and from Debian's Apache with its stock modules),
// runs nothing and reaches nothing. The publish goes into a folder where
// links stand at the names it writes, leading out of it: each is replaced,
// and nothing outside is written or opened. A project file named like
// "X.var.vuv" publishes under a name no server acts on. Before that, a
// publish into a folder whose "olvanta" is a link to a folder of someone's
// is refused, and nothing there changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUuid>
#include <QWebEngineView>

#include <algorithm>
#include <iostream>
#include <memory>

#include "core/base/uGlobal.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishProject.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/ApacheTestServer.h"
#include "support/DevToolsSession.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/HostileProject.h"
#include "support/HttpTestServer.h"
#include "support/ModalScript.h"
#include "support/PlayerPage.h"
#include "support/PublishedFolder.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

using playerpage::kWait;
using playerpage::RunJs;

// What the page shows, as JSON: the player's state, the marks of hostile
// code that ran, the computed fills of the two regions and the player's
// scripts the page loaded.
const char kLook[] = R"JS((function(){var d=document,b=d.querySelector('.olvanta-movie'),r=d.documentElement,m=[];
for(var i=0;i<r.attributes.length;i++)if(r.attributes[i].name.indexOf('data-pwned-')===0)m.push(r.attributes[i].name.slice(11));
if(window.__pwned)m.push('window:'+String(window.__pwned).trim());
var f=function(id){var e=d.querySelector('.olv-land[data-land="'+id+'"]');return e?getComputedStyle(e).fill:'none';};
var s=[].map.call(d.scripts,function(x){return x.src.replace(/[?#].*$/,'').replace(/^.*\//,'');})
.filter(function(n){return n.indexOf('olvanta-')===0;}).sort();
return JSON.stringify({state:b?b.getAttribute('data-olvanta-state')||'':'none',pwned:m.sort().join(' '),
a:f('AA'),b:f('BB'),parts:s.join(' ')});})())JS";

// The mouse over region AA and over the placemark, and a click on the
// placemark: its tooltips and info box are put in the page. Three frames are
// counted from here.
const char kTouch[] = R"JS((function(){var d=document;window.__frames=0;
requestAnimationFrame(function f(){if(++window.__frames<3)requestAnimationFrame(f);});
var ev=function(e,t){if(e)e.dispatchEvent(new MouseEvent(t,{bubbles:true,cancelable:true,view:window}));};
var a=d.querySelector('.olv-land[data-land="AA"]'),p=d.querySelector('.olv-point');
ev(a,'mouseover');ev(p,'mouseover');ev(p,'click');return !!(a&&p);})())JS";

// True once the frames have passed and every picture in the page has loaded
// or failed; or once hostile code has marked the page (its own requests
// might never end).
const char kSettled[] = R"JS((function(){var r=document.documentElement;
for(var i=0;i<r.attributes.length;i++)if(r.attributes[i].name.indexOf('data-pwned-')===0)return true;
return window.__frames>=3&&[].every.call(document.images,function(i){return i.complete;});})())JS";

// The player's state, or "pwned" once hostile code has marked the page.
const char kState[] = R"JS((function(){if([].some.call(document.documentElement.attributes,
function(a){return a.name.indexOf('data-pwned-')===0;}))return 'pwned';var b=document.querySelector('.olvanta-movie');
return b?b.getAttribute('data-olvanta-state')||'':'none';})())JS";

// The state once the player has drawn or failed, waiting in the page.
const char kReady[] = R"JS(new Promise(function(done){var until=Date.now()+60000;(function wait(){
var b=document.querySelector('.olvanta-movie'),s=b&&b.getAttribute('data-olvanta-state');
if([].some.call(document.documentElement.attributes,function(a){return a.name.indexOf('data-pwned-')===0;}))done('pwned');
else if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done(s||'none');else setTimeout(wait,20);})();}))JS";

const QString kScripts = QStringLiteral("olvanta-base.js olvanta-placemark.js olvanta-player.js");

// What a flow saw.
struct TFlow {
  TFlow() = default;
  explicit TFlow(const QString& flowName) : name(flowName) {}
  QString name;
  QString state;
  QString pwned;
  QString fillA;
  QString fillB;
  QString scripts;
  bool map = true;      // the flow shows the map (its state, colours and player are checked)
  int connections = 0;  // new ones at the listener during the flow
  bool canary = false;  // the canary was opened during the flow
  QStringList notes;    // anything else that went wrong
};

// The marks of hostile code that ran in the page shown now.
const char kMarks[] = R"JS((function(){var r=document.documentElement,m=[];
if(r)for(var i=0;i<r.attributes.length;i++)if(r.attributes[i].name.indexOf('data-pwned-')===0)m.push(r.attributes[i].name.slice(11));
if(window.__pwned)m.push('window:'+String(window.__pwned).trim());return m.sort().join(' ');})())JS";

void Parse(const QString& json, TFlow& flow) {
  const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
  flow.state = o.value("state").toString(QStringLiteral("no page"));
  flow.pwned = o.value("pwned").toString();
  flow.fillA = o.value("a").toString();
  flow.fillB = o.value("b").toString();
  flow.scripts = o.value("parts").toString();
}

// A flow in a web engine page: drawn, its colours, then touched and settled.
void LookAt(QWebEnginePage* page, TFlow& flow) {
  // Drawn, failed, or hostile code has run (the player may never draw then).
  QString state;
  const bool ended = QTest::qWaitFor(
      [&] {
        state = RunJs(page, kState).toString();
        return state == QLatin1String("ready") || state == QLatin1String("failed") || state == QLatin1String("pwned");
      },
      kWait);
  if (!ended || state != QLatin1String("ready")) flow.notes << "never drawn: " + state;
  TFlow before;
  Parse(RunJs(page, kLook).toString(), before);
  if (!RunJs(page, kTouch).toBool()) flow.notes << "no region or placemark to touch";
  if (!QTest::qWaitFor([&] { return RunJs(page, kSettled).toBool(); }, kWait)) flow.notes << "never settled";
  Parse(RunJs(page, kLook).toString(), flow);
  flow.fillA = before.fillA;
  flow.fillB = before.fillB;
}

// The same in chromium, at `url`.
void LookAt(headless::TDevToolsSession& chromium, const QString& url, TFlow& flow) {
  if (!chromium.Go(url, 30000)) flow.notes << "not loaded: " + chromium.Error();
  const QString state = chromium.Eval(kReady).toString();
  if (state != QLatin1String("ready")) flow.notes << "never drawn: " + state;
  TFlow before;
  Parse(chromium.Eval(kLook).toString(), before);
  if (!chromium.Eval(kTouch).toBool()) flow.notes << "no region or placemark to touch";
  const QString settled = QStringLiteral(
                              "new Promise(function(done){var until=Date.now()+60000;(function wait(){"
                              "if(%1)done(true);else if(Date.now()>until)done(false);else setTimeout(wait,20);})();})")
                              .arg(QString::fromLatin1(kSettled));
  if (!chromium.Eval(settled).toBool()) flow.notes << "never settled";
  Parse(chromium.Eval(kLook).toString(), flow);
  flow.fillA = before.fillA;
  flow.fillB = before.fillB;
}

// The scripts and pages of a published map folder that are not the
// program's player or the exact script twin of a file beside it.
QStringList ForeignCode(const QString& folder) {
  QStringList foreign;
  const QStringList player = MapPlayerFiles();
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = path.mid(folder.size());
    const QByteArray bytes = testenv::ReadBytes(path);
    if (player.contains(name)) {
      bool ok = true;
      const QByteArray own = name == MapPlayerBaseFile() ? JoinedMapPlayerBase(ok) : testenv::ReadBytes(FilesDir + name);
      if (bytes != own) foreign << name + " (not the program's)";
    } else if (name.endsWith(QLatin1String(".js"), Qt::CaseInsensitive)) {
      const QString twinOf = name.chopped(3);
      if (!QFileInfo(folder + twinOf).isFile() ||
          bytes != ScriptTwinText(twinOf, testenv::ReadBytes(folder + twinOf)))
        foreign << name;
    } else if (QRegularExpression(QStringLiteral("\\.(x?html?|shtml|mjs)$"),
                                  QRegularExpression::CaseInsensitiveOption)
                   .match(name)
                   .hasMatch()) {
      foreign << name;
    }
  }
  foreign.sort();
  return foreign;
}

// Opens every file below `folder` (the published one) on its own from web
// servers on the loopback: python's, once with the type its suffix gives
// ("/site/") and once with none ("/bare/"), so that the browser guesses it;
// and, when `apache` is set, Debian's Apache with its stock modules
// ("apache"), which acts on every suffix of a name. Notes each that shows
// marks of hostile code. Returns those the browser showed as a page, as
// "ROUTE FILE".
QStringList VisitEach(headless::TDevToolsSession& chromium, const QString& folder, bool apache, TFlow& flow) {
  QStringList shown;
  THttpTestServer server(folder, 1800);
  if (!server.Started()) {
    flow.notes << "the web server did not start";
    return shown;
  }
  std::unique_ptr<TApacheTestServer> debian;
  if (apache) {
    debian = std::make_unique<TApacheTestServer>(folder);
    if (!debian->Started()) flow.notes << "Apache did not start: " + debian->Error();
  }
  // A file the browser does not show (a download) ends its navigation there.
  if (!chromium.DenyDownloads()) flow.notes << "downloads not refused: " + chromium.Error();
  for (const QString& file : publishfixture::FilesBelow(folder)) {
    const QString path = QString::fromUtf8(QUrl::toPercentEncoding(file, "/"));
    QList<QPair<QString, QString>> routes;  // route, address
    for (const char* route : {"/site/", "/bare/"})
      routes.append({QLatin1String(route), server.Url(QLatin1String(route) + path)});
    if (debian && debian->Started()) routes.append({QStringLiteral("apache"), debian->Url(QLatin1Char('/') + path)});
    for (const auto& [route, url] : std::as_const(routes)) {
      chromium.Go(url, 60000);
      // When the navigation ended without a page, the page before is still shown.
      if (chromium.Eval(QStringLiteral("location.href")).toString() != url) continue;
      shown << route + QLatin1Char(' ') + file;
      const QString marks = chromium.Eval(QString::fromLatin1(kMarks)).toString();
      if (!marks.isEmpty()) flow.notes << QStringLiteral("%1 (%2) ran: %3").arg(file, route, marks);
    }
  }
  return shown;
}

std::string Summary(const TFlow& f) {
  QStringList bad;
  if (!f.pwned.isEmpty()) bad << "ran: " + f.pwned;
  if (f.map && f.state != QLatin1String("ready")) bad << "state=" + f.state;
  if (f.map && (f.fillA != QLatin1String("rgb(0, 170, 0)") || f.fillB != QLatin1String("rgb(0, 0, 170)")))
    bad << "fills " + f.fillA + " / " + f.fillB;
  if (f.map && f.scripts != kScripts) bad << "scripts: " + f.scripts;
  if (f.connections) bad << QString::number(f.connections) + " connections";
  if (f.canary) bad << "canary opened";
  bad << f.notes;
  return QString(f.name + ": " + (bad.isEmpty() ? QStringLiteral("ok") : bad.join("; "))).toStdString();
}

}  // namespace

namespace hostile {
void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }
}  // namespace hostile

namespace {

class HostileProjectEndToEnd : public testing::TestWithParam<hostile::TCase> {
 protected:
  void TearDown() override { testenv::ClearUserData(); }
};

TEST_P(HostileProjectEndToEnd, RunsNothingReachesNothingAndDrawsTheMap) {
  const hostile::TCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const bool chromium = headless::ChromiumAvailable();
  // Under CI a missing browser fails the test; elsewhere the flows in the editor still run.
  if (!chromium && testtools::MissingToolFails()) FAIL() << testtools::MissingText(QStringLiteral("chromium"));
  // So does a missing Apache; elsewhere the published files are opened from python's server alone.
  const bool apache = !TApacheTestServer::Program().isEmpty();
  if (!apache && testtools::MissingToolFails()) FAIL() << testtools::MissingText(QStringLiteral("apache2"));
  if (!apache) std::cout << "[  skip  ] " << testtools::MissingText(QStringLiteral("apache2")) << "\n";
  testenv::UseShippedProgramFolder();
  FakeUi::Instance().Reset();

  // The listener, the canary and the project; the watch before anything loads.
  hostile::TListener listener;
  ASSERT_NE(listener.Address(), QLatin1String("127.0.0.1:0"));
  const QString canary = testenv::MakeDir(QStringLiteral("outside")) + QStringLiteral("/canary.txt");
  ASSERT_TRUE(testenv::WriteBytes(canary, QUuid::createUuid().toByteArray()));
  hostile::TEntries project = hostile::LegitimateProject();
  c.make(project, listener.Address(), canary);
  const QString file = testenv::MakeDir(QStringLiteral("received")) + "/" +
                       QString::fromUtf8(c.projectFile ? c.projectFile : c.name) + ".vuv";
  ASSERT_TRUE(hostile::WriteProjectFile(file, project));
  hostile::TFileWatch watch(canary);
  ASSERT_TRUE(watch.Watching());

  std::vector<TFlow> flows;
  int seen = 0;
  // The test's own request to the listener, made once every published file
  // has been opened: what came before it came from the files.
  const QByteArray marker = "/marker-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  // `own`: connections of the test's own during the flow.
  const auto ended = [&](TFlow& flow, int own = 0) {
    const int now = listener.Connections();
    flow.connections = now - seen - own;
    seen = now;
    flow.canary = watch.Touched() && std::none_of(flows.begin(), flows.end(), [](const TFlow& f) { return f.canary; });
    flows.push_back(flow);
  };

  // Every flow's findings, checked once the flows have run.
  const auto Report = [&] {
    std::cout << "[ cases  ] " << c.name << "\n";
    for (const TFlow& f : flows) {
      std::cout << "[  flow  ]   " << Summary(f) << "\n";
      SCOPED_TRACE(f.name.toStdString());
      EXPECT_EQ(f.pwned, QString()) << "no code of the project ran";
      if (f.map) {
        EXPECT_EQ(f.state, QStringLiteral("ready")) << "the map is drawn";
        EXPECT_EQ(f.fillA, QStringLiteral("rgb(0, 170, 0)")) << "region AA in its colour";
        EXPECT_EQ(f.fillB, QStringLiteral("rgb(0, 0, 170)")) << "region BB in its colour";
        EXPECT_EQ(f.scripts, kScripts) << "the program's current player";
      }
      EXPECT_EQ(f.connections, 0) << "connections to the listener";
      EXPECT_FALSE(f.canary) << "the canary outside the work folder was opened";
      EXPECT_EQ(f.notes, QStringList());
    }
    EXPECT_EQ(listener.Connections(), seen) << "late connections to the listener";
    QByteArray received;
    for (const QByteArray& line : listener.Received().split('\n'))
      if (!line.isEmpty() && !line.contains(marker)) received += line + '\n';
    EXPECT_EQ(received, QByteArray()) << "what reached the listener";
    EXPECT_EQ(watch.Touched(), std::any_of(flows.begin(), flows.end(), [](const TFlow& f) { return f.canary; }))
        << "the canary was opened late";
  };

  // a. Opened in the main window: the preview draws it.
  auto w = mainwindow_test::ShowMainWindow();
  w->ShowSecureReminder = false;
  FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
  w->miOpen->trigger();
  ASSERT_FALSE(w->ProjectXmlPath.isEmpty()) << FakeUi::Instance().MessageTexts().join('\n').toStdString();
  {
    TFlow flow{QStringLiteral("a. open, preview")};
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    auto* view = qobject_cast<QWebEngineView*>(w->WebBrowser);
    ASSERT_NE(view, nullptr);
    LookAt(view->page(), flow);
    ended(flow);
  }

  // b. The overlay editor: its edit panel plays the work folder's loader.
  {
    TFlow flow{QStringLiteral("b. overlay editor")};
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    int missed = 0;
    modalscript::OnModal<TfrmAdvancedFunction>(
        [&](TfrmAdvancedFunction* editor) {
          TShockwaveFlashEx* panel = editor->swfEditPanel;
          QSignalSpy ready(panel, &TShockwaveFlashEx::MovieReady);
          // The movie starts as the dialog shows; it may have reported before the spy.
          const auto drawn = [&] {
            return ready.contains(QVariantList{true}) ||
                   (panel->WebView() && playerpage::PlayerState(panel->WebView()->page()) == QLatin1String("ready"));
          };
          if (!QTest::qWaitFor(drawn, kWait)) flow.notes << "no MovieReady(true)";
          if (ready.contains(QVariantList{false})) flow.notes << "MovieReady(false)";
          if (panel->WebView()) LookAt(panel->WebView()->page(), flow);
          else flow.notes << "no map player in the panel";
          editor->CloseClick();
        },
        &missed);
    w->tbAdvancedFunction->click();
    if (missed) flow.notes << "the overlay editor did not open";
    ended(flow);
  }
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList()) << "nothing went to the desktop's browser";

  if (!chromium) {
    Report();
    GTEST_SKIP() << testtools::MissingText(QStringLiteral("chromium")) << ": the pages from the disk were not opened";
  }
  headless::TDevToolsSession browser;
  ASSERT_TRUE(browser.Started()) << browser.Error().toStdString();
  browser.SetSize(400, 200);

  // c. Preview in Browser: the page the desktop's browser gets, from the disk.
  {
    TFlow flow{QStringLiteral("c. preview in browser")};
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    FakeUi::Instance().openedUrls.clear();
    w->miPreview->trigger();
    const QString page = FakeUi::Instance().openedUrls.value(0);
    if (page.isEmpty()) {
      flow.notes << "no page handed to the browser";
    } else {
      const QUrl url = QUrl(page).scheme().size() > 1 ? QUrl(page) : QUrl::fromLocalFile(page);
      LookAt(browser, url.toString(), flow);
    }
    ended(flow);
  }

  // d. A folder handed to the user whose "olvanta" is a link to a folder of
  // theirs (a relative one, as tar and unzip keep it): the publish is
  // refused before anything is written, the window says why, and nothing
  // there changes, not the private file a document may name as a module,
  // not a file named like the program's temporary files, not a file named
  // as a part of the player.
  {
    TFlow flow{QStringLiteral("d. refused through a link at olvanta")};
    flow.map = false;
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    const QString handed = testenv::MakeDir(QStringLiteral("handed"));
    const QString victim = handed + QStringLiteral("/victim");
    const QString site = handed + QStringLiteral("/site");
    const QHash<QString, QByteArray> theirs = {{"id_rsa", "a private key"},
                                               {".notes.olvanta-tmp-Ab12Cd", "named like a temporary file"},
                                               {"sub/.x.png.olvanta-tmp-Ab12Cd", "named like a temporary file"},
                                               {"olvanta-base.js", "theirs"}};
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
      ASSERT_TRUE(testenv::WriteBytes(victim + "/" + it.key(), it.value()));
    ASSERT_TRUE(QFile::setPermissions(victim + "/id_rsa", QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(site));
    ASSERT_TRUE(QFile::link(QStringLiteral("../victim"), site + "/olvanta"));
    FakeUi::Instance().Reset();
    TPublishRequest request;
    request.Folder = site;
    const TPublishResult result = PublishProject(*w, request);
    if (result.Published || !result.Written.isEmpty()) flow.notes << "published through the link";
    const QStringList messages = FakeUi::Instance().MessageTexts();
    if (messages.size() != 1 || !messages.first().contains(site + "/olvanta is a symbolic link"))
      flow.notes << "the refusal: " + messages.join(' ');
    // Every entry below the handed folder, the link not followed.
    QStringList found;
    QDirIterator entries(handed, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) found << entries.next();
    found.sort();
    QStringList files = {site, site + "/olvanta", victim, victim + "/.notes.olvanta-tmp-Ab12Cd", victim + "/id_rsa",
                         victim + "/olvanta-base.js", victim + "/sub", victim + "/sub/.x.png.olvanta-tmp-Ab12Cd"};
    files.sort();
    if (found != files) flow.notes << "the handed folder now holds: " + found.join(' ');
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
      if (testenv::ReadBytes(victim + "/" + it.key()) != it.value()) flow.notes << "changed: " + it.key();
    if (QFile::permissions(victim + "/id_rsa") & (QFile::ReadGroup | QFile::ReadOther))
      flow.notes << "id_rsa became readable by others";
    ended(flow);
  }

  // e. Published into a folder, opened from there.
  const QString dest = testenv::MakeDir(QStringLiteral("published"));
  bool published = false;
  QString pageFile;
  {
    TFlow flow{QStringLiteral("e. published")};
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    // Links at the names the publish writes, leading out of the folder (one
    // to the canary, which nothing may open): each is replaced by the file
    // published, and what it leads to stays as it was.
    const QString page = PublishPageName(w->ProjectFileName, dest);
    const QStringList linked = {page + ".htm",
                                "olvanta/" + page + ".xml",
                                "olvanta/" + page + ".xml.js",
                                "olvanta/olvanta-base.js",
                                "olvanta/olvanta-player.js",
                                "olvanta/map.swf",
                                "olvanta/map.swf.js",
                                "olvanta/modules/standard.swf",
                                "olvanta/icons/standard/pin_red.png"};
    QHash<QString, QByteArray> outside;  // where each link leads, and what it holds
    for (qsizetype i = 0; i < linked.size(); ++i) {
      QString to = canary;
      if (i > 0) {
        to = QFileInfo(canary).absolutePath() + QStringLiteral("/theirs-%1.txt").arg(i);
        ASSERT_TRUE(testenv::WriteBytes(to, QUuid::createUuid().toByteArray()));
        outside.insert(to, testenv::ReadBytes(to));
      }
      ASSERT_TRUE(QDir().mkpath(QFileInfo(dest + "/" + linked[i]).absolutePath()));
      ASSERT_TRUE(QFile::link(to, dest + "/" + linked[i])) << linked[i].toStdString();
    }
    TPublishRequest request;
    request.Folder = dest;
    const TPublishResult result = PublishProject(*w, request);
    published = result.Published && result.Complete();
    pageFile = result.PageFile;
    for (const QString& name : linked)
      if (QFileInfo(dest + "/" + name).isSymLink()) flow.notes << "still a link: " + name;
    for (auto it = outside.cbegin(); it != outside.cend(); ++it)
      if (testenv::ReadBytes(it.key()) != it.value()) flow.notes << "written through a link: " + it.key();
    // The page and the document copy carry no part of a name a server acts on.
    if (c.projectFile && QFileInfo::exists(dest + "/" + c.projectFile + ".htm"))
      flow.notes << QStringLiteral("published under the project's name %1").arg(c.projectFile);
    if (!IsMapFolderName(result.PageName)) flow.notes << "page name: " + result.PageName;
    // Nor is an icon in a folder of such a name published.
    for (const QString& icon : hostile::ServerNamedIcons())
      if (QFileInfo::exists(dest + "/olvanta/" + icon)) flow.notes << "published: " + icon;
    if (!published) {
      flow.notes << "not published: " + result.Failed.join(' ') + FakeUi::Instance().MessageTexts().join(' ');
    } else {
      LookAt(browser, QUrl::fromLocalFile(dest + "/" + result.PageFile).toString(), flow);
      const QStringList foreign = ForeignCode(dest + "/olvanta/");
      if (!foreign.isEmpty()) flow.notes << "code that is not the program's: " + foreign.join(' ');
      // Of the user's files only the pictures.
      QStringList pictures;
      for (const hostile::TUserFile& file : hostile::UserFiles(listener.Address(), canary))
        if (file.picture && project.contains("olvanta/files/" + file.name)) pictures << file.name;
      pictures.sort();
      const QStringList files = publishfixture::FilesBelow(dest + "/olvanta/files");
      if (files != pictures) flow.notes << "published files: " + files.join(' ') + "; pictures: " + pictures.join(' ');
    }
    ended(flow);
  }
  w.reset();

  // f. Each published file opened on its own from a web server.
  if (published) {
    TFlow flow{QStringLiteral("f. each published file from a web server")};
    flow.map = false;
    std::cout << "[  flow  ] " << flow.name.toStdString() << std::endl;
    const QStringList shown = VisitEach(browser, dest, apache, flow);
    // The visits were made: the page and the pictures were shown whatever the route.
    QStringList routes{QStringLiteral("/site/"), QStringLiteral("/bare/")};
    if (apache) routes << QStringLiteral("apache");
    for (const QString& file : QStringList{pageFile, "olvanta/icons/standard/pin_red.png"})
      for (const QString& route : std::as_const(routes))
        if (!shown.contains(route + QLatin1Char(' ') + file))
          flow.notes << QStringLiteral("%1 was not shown from %2").arg(file, route);
    // The sign that the listener heard what came before: the test's own
    // request, from a page of the loopback as the files were, reaches it.
    THttpTestServer page(dest);
    browser.Go(page.Url(QStringLiteral("/site/")));
    const QString ask = QStringLiteral("fetch('http://%1%2',{mode:'no-cors'}).then(function(){return true;},"
                                       "function(){return false;})")
                            .arg(listener.Address(), QString::fromLatin1(marker));
    if (!browser.Eval(ask).toBool()) flow.notes << "the test's own request failed: " + browser.Error();
    bool heard = false;
    QByteArray before;
    const auto sign = [&] {
      before = listener.ReceivedBefore(marker, heard);
      return heard;
    };
    if (!QTest::qWaitFor(sign, kWait))
      flow.notes << "the listener never heard the test's own request";
    if (!before.isEmpty()) flow.notes << "reached the listener: " + QString::fromUtf8(before).trimmed();
    ended(flow, heard ? 1 : 0);
  }

  Report();
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileProjectEndToEnd, testing::ValuesIn(hostile::Cases()),
                         [](const testing::TestParamInfo<hostile::TCase>& info) { return std::string(info.param.name); });

}  // namespace
