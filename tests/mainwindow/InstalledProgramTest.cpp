// The editor installed by `cmake --install` under a prefix that nobody may
// write, run by a user with a home of their own: a first start through the
// start wizard to a new world project, a template package installed, an icon
// imported and the settings written at exit; a second start that finds all of
// it again; and the installed commands themselves (olvanta, flyerview: links
// to the programs) started from the prefix, the editor keeping its settings
// in the file named after the program. Nothing of the prefix changes:
// everything goes into the user's home.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <utility>

#include "core/base/TemplatePaths.h"
#include "core/templates/MapFilterCatalog.h"
#include "core/templates/TemplateList.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uInstallTemplate.h"
#include "mainwindow/uWizard.h"
#include "overlays/uIconSelect.h"
#include "support/InstalledLayout.h"
#include "support/PackageFixture.h"
#include "support/TestEnv.h"

using namespace project_window_test;

namespace {

// Installs the build into `prefix` as a user would, with the cmake that
// configured it. The output of a failure goes into `log`.
bool InstallBuild(const QString& prefix, QString& log) {
  const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
  if (cmake.isEmpty()) {
    log = QStringLiteral("cmake is not on the PATH");
    return false;
  }
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(cmake, {QStringLiteral("--install"), testenv::BinaryDir(), QStringLiteral("--prefix"), prefix});
  const bool done = install.waitForFinished(240000);
  log = QString::fromLocal8Bit(install.readAll());
  return done && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
}

QStringList InstalledTemplateIds(const TfrmMain& w) {
  const TMapFilter* installed = FindMapFilter(w.MapFilters, kInstalledCategory);
  return installed ? installed->Templates : QStringList();
}

QString Png(const QString& path) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::darkRed);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

TEST(InstalledProgram, RunsFromAReadOnlyPrefixAndKeepsWhatItWritesInTheUsersHome) {
  const QString prefix = testenv::MakeDir(QStringLiteral("prefix")) + QLatin1Char('/');
  QString log;
  ASSERT_TRUE(InstallBuild(prefix, log)) << log.toStdString();
  for (const auto& [command, program] : {std::pair{"olvanta", "Olvanta"}, std::pair{"flyerview", "Flyerview"}}) {
    const QFileInfo file(prefix + QStringLiteral("bin/") + QLatin1String(program));
    EXPECT_TRUE(file.isFile() && !file.isSymLink() && file.isExecutable()) << program;
    const QFileInfo link(prefix + QStringLiteral("bin/") + QLatin1String(command));
    EXPECT_TRUE(link.isSymLink()) << command;
    EXPECT_EQ(link.symLinkTarget(), file.absoluteFilePath()) << command;
  }
  for (const char* file : {"share/olvanta/Maps/worldcountries/map.xml", "share/olvanta/Files/olvanta-player.js",
                           "share/olvanta/Languages/Languages.xml", "share/applications/olvanta.desktop",
                           "share/icons/hicolor/scalable/apps/olvanta.svg",
                           "share/metainfo/com.cartoloom.olvanta.metainfo.xml"})
    EXPECT_TRUE(QFileInfo(prefix + QLatin1String(file)).isFile()) << file;
  EXPECT_EQ(QImage(prefix + QStringLiteral("share/icons/hicolor/256x256/apps/olvanta.png")).size(), QSize(256, 256));

  const QString chosen = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
  const packagefixture::TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  ASSERT_TRUE(packagefixture::WritePackage(chosen + QStringLiteral("asia.fmt"),
                                           packagefixture::Manifest("asia", nullptr, &maps), maps, {}));
  const QString icon = Png(chosen + QStringLiteral("flag.png"));

  const TReadOnlyTree readOnly(prefix);
  const std::map<QString, QString> installed = TreeSnapshot(prefix);
  TInstalledLayout user(prefix);
  const QString perUser = user.DataHome + QStringLiteral("Olvanta/program/");
  ASSERT_EQ(AppDir, perUser);
  ASSERT_EQ(InstalledAppDir, prefix + QStringLiteral("share/olvanta/"));
  InstallWidgetTextWriter();
  FakeUi& ui = FakeUi::Instance();
  ui.Reset();

  {
    // First start: the start wizard makes a new world project.
    FakePreviewBrowser browser;
    auto w = std::make_unique<TfrmMain>();
    w->SetPreviewBrowser(&browser);
    w->setWindowState(Qt::WindowNoState);
    w->resize(1024, 736);
    WhenShown<TfrmWizard>([](TfrmWizard* wizard) {
      OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { ChooseTemplate(chooser, QStringLiteral("worldcountries")); });
      wizard->bbCreateProject->click();
    });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->WizardShown && !QApplication::activeModalWidget(); }, 60000));
    QCoreApplication::processEvents();
    ASSERT_EQ(w->MapId, QStringLiteral("worldcountries"));
    EXPECT_EQ(w->ListBoxLand->count(), 249);

    // A template package from a file.
    OnModal<TfrmInstallTemplate>([&](TfrmInstallTemplate* d) {
      d->rbFromFile->click();
      d->edTemplatePath->setText(chosen + QStringLiteral("asia.fmt"));
      d->bbInstall->click();
      d->bbClose->click();
    });
    w->miInstall->trigger();
    EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral("Template package installed successfully")});
    EXPECT_TRUE(InstalledTemplateIds(*w).contains(QStringLiteral("asia")));

    // An icon imported in the icon chooser.
    ui.fileAnswers.enqueue(Chosen(icon));
    TfrmIconSelect chooser(w.get());
    modalscript::WhenModal<TfrmIconSelect>([](TfrmIconSelect& d) {
      d.bbImportIcons->click();
      d.bbCancel->click();
    });
    chooser.exec();
    EXPECT_TRUE(ui.MessageTexts().contains(QStringLiteral("1 icon(s) added to user defined icon category!")));

    w->Preference.SavePath = chosen;
    w->DefaultPanel = 2;
    ui.Reset();
    ASSERT_TRUE(w->close());
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
    w->SetPreviewBrowser(nullptr);
  }

  // Everything written went into the home, and the prefix is as installed.
  EXPECT_EQ(TreeSnapshot(prefix), installed);
  EXPECT_TRUE(IniFileName.startsWith(user.Home));
  EXPECT_EQ(TIniFile(perUser + QStringLiteral("Olvanta.ini")).ReadString(QStringLiteral("Preference"),
                                                                         QStringLiteral("SavePath"), QString()),
            chosen);
  EXPECT_TRUE(testenv::ReadBytes(perUser + QStringLiteral("recentmap.xml")).contains("id=\"worldcountries\""));
  EXPECT_TRUE(testenv::ReadBytes(perUser + QStringLiteral("installed.xml")).contains("id=\"asia\""));
  EXPECT_TRUE(QFileInfo(perUser + QStringLiteral("Maps/asia/map.xml")).isFile());
  EXPECT_TRUE(QFileInfo(perUser + QStringLiteral("icons/userdefined/flag.png")).isFile());
  EXPECT_TRUE(QFileInfo(perUser + QStringLiteral("Publish")).isDir());

  {
    // Second start: the settings, recent and installed templates and the
    // imported icon come back; shipped and installed templates are offered together.
    auto w = mainwindow_test::ShowMainWindow();
    FakePreviewBrowser browser;
    w->SetPreviewBrowser(&browser);
    EXPECT_EQ(w->Preference.SavePath, chosen);
    EXPECT_EQ(w->DefaultPanel, 2);
    ASSERT_FALSE(w->RecentMaps.Maps.isEmpty());
    EXPECT_EQ(w->RecentMaps.Maps.first(), QStringLiteral("worldcountries"));
    EXPECT_EQ(InstalledTemplateIds(*w), QStringList{QStringLiteral("asia")});
    TTemplateCatalogs catalogs;
    catalogs.MapFilters = w->MapFilters;
    catalogs.RecentMaps = w->RecentMaps;
    catalogs.DeprecatedMaps = w->DeprecatedMaps;
    EXPECT_EQ(TTemplateList(catalogs).OfferedIds(0, TTemplateView::Thumbs),
              (QStringList{QStringLiteral("asia"), QStringLiteral("usa"), QStringLiteral("worldcountries")}));

    EXPECT_EQ(TemplateMapFile(QStringLiteral("asia")), perUser + QStringLiteral("Maps/asia/map.xml"));

    // A new project takes the imported icon with the shipped ones.
    ASSERT_TRUE(w->NewProjectFromTemplateFile(TemplateMapFile(QStringLiteral("worldcountries"))));
    EXPECT_EQ(w->MapId, QStringLiteral("worldcountries"));
    EXPECT_TRUE(QFileInfo(WorkProjectDir + QStringLiteral("icons/userdefined/flag.png")).isFile());
    EXPECT_TRUE(QFileInfo(WorkProjectDir + QStringLiteral("icons/standard/dot_red.swf")).isFile());
    ui.Reset();
    EXPECT_TRUE(w->close());  // a new project, unchanged: closed without a question
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
    w->SetPreviewBrowser(nullptr);
  }
  EXPECT_EQ(TreeSnapshot(prefix), installed);

  // The installed editor starts from the prefix under its command, as another
  // user, and writes the settings file named after the program, as ever.
  TInstalledLayout other(prefix);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("OLVANTA_PROGRAM_DIR"));
  for (const auto& [name, value] : other.Environment().toStdMap()) env.insert(name, value);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess editor;
  editor.setProcessEnvironment(env);
  editor.setProcessChannelMode(QProcess::MergedChannels);
  editor.start(prefix + QStringLiteral("bin/olvanta"), QStringList());
  ASSERT_TRUE(editor.waitForStarted(30000)) << editor.errorString().toStdString();
  const QString settings = other.DataHome + QStringLiteral("Olvanta/program/Olvanta.ini");
  const QDeadlineTimer deadline(90000);
  while (!QFileInfo::exists(settings) && editor.state() == QProcess::Running && !deadline.hasExpired())
    editor.waitForFinished(100);
  EXPECT_TRUE(QFileInfo::exists(settings)) << editor.readAll().toStdString();
  EXPECT_EQ(editor.state(), QProcess::Running);
  editor.kill();
  editor.waitForFinished(30000);

  // So does the viewer, which asks for the page it is given (a server on the
  // loopback stands for the web).
  QTcpServer web;
  ASSERT_TRUE(web.listen(QHostAddress::LocalHost, 0));
  QByteArray asked;
  QObject::connect(&web, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* socket = web.nextPendingConnection()) {
      socket->setParent(&web);
      QObject::connect(socket, &QTcpSocket::readyRead, [&asked, socket] { asked += socket->readAll(); });
    }
  });
  QProcess viewer;
  viewer.setProcessEnvironment(env);
  viewer.setProcessChannelMode(QProcess::MergedChannels);
  viewer.start(prefix + QStringLiteral("bin/flyerview"),
               {QStringLiteral("http://127.0.0.1:%1/offer.htm").arg(web.serverPort())});
  ASSERT_TRUE(viewer.waitForStarted(30000)) << viewer.errorString().toStdString();
  const auto pageAsked = [&] { return asked.contains("GET /offer.htm HTTP/1.1"); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return pageAsked() || viewer.state() != QProcess::Running; }, 90000));
  EXPECT_TRUE(pageAsked()) << viewer.readAll().toStdString();
  EXPECT_EQ(viewer.state(), QProcess::Running);
  viewer.kill();
  viewer.waitForFinished(30000);
  EXPECT_EQ(TreeSnapshot(prefix), installed);
}

}  // namespace
