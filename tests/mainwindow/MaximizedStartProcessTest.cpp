// The real program on a real X display with a window manager (Xvfb and
// openbox, from the deps script): the main window comes up maximized, as the
// window manager records it, and fills the screen; the windows carry the
// titles they give themselves, the program's icon and the window class that
// the desktop entry names.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

#include "support/TestEnv.h"

namespace {

// A helper program, ended with the test.
struct TChild {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  ~TChild() {
    if (process->state() == QProcess::NotRunning) return;
    process->kill();
    process->waitForFinished(10000);
  }
};

QString Tool(const char* name) { return QStandardPaths::findExecutable(QLatin1String(name)); }

// What `xprop` prints for the arguments on `display`; empty when it fails.
QString XProp(const QString& display, const QStringList& arguments) {
  QProcess xprop;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  xprop.setProcessEnvironment(env);
  xprop.start(Tool("xprop"), arguments);
  if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) return QString();
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

// The top-level clients on `display`: the main window (no dialog's child)
// and the dialogs (transient for another window).
struct TClients {
  QString main;
  QStringList dialogs;
};

TClients Clients(const QString& display) {
  TClients clients;
  const QString list = XProp(display, {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
  const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = id.globalMatch(list.section(QLatin1Char('#'), 1)); it.hasNext();) {
    const QString window = it.next().captured();
    if (XProp(display, {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")}).contains(
            QStringLiteral("not found")))
      clients.main = window;
    else
      clients.dialogs << window;
  }
  return clients;
}

// One property of a window as xprop prints it, without its name and type:
// `"Olvanta - Cartoloom"` for a text. Empty when the window has none.
QString Property(const QString& display, const QString& window, const char* name, int bytes = -1) {
  QStringList arguments{QStringLiteral("-id"), window, QStringLiteral("-notype")};
  if (bytes > 0) arguments << QStringLiteral("-len") << QString::number(bytes);
  arguments << QLatin1String(name);
  const QString line = XProp(display, arguments).trimmed();
  const qsizetype equals = line.indexOf(QStringLiteral(" = "));
  return equals < 0 ? QString() : line.mid(equals + 3);
}

// The editor started on a display of its own under openbox, with the shipped
// program folder.
class DesktopSession : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xwininfo"})
      ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is missing: run scripts/deps.sh";

    // A display of its own, on a number the server picks free.
    server_.process->start(Tool("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server_.process->waitForStarted(10000));
    QString number;
    const QDeadlineTimer serverUp(30000);
    while (!number.contains(QLatin1Char('\n')) && !serverUp.hasExpired() &&
           server_.process->state() == QProcess::Running) {
      server_.process->waitForReadyRead(500);
      number += QString::fromLatin1(server_.process->readAllStandardOutput());
    }
    ASSERT_TRUE(number.contains(QLatin1Char('\n'))) << "Xvfb gave no display number";
    display_ = QLatin1Char(':') + number.trimmed();

    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), display_);
    manager_.process->setProcessEnvironment(env_);
    manager_.process->start(Tool("openbox"), {});
    ASSERT_TRUE(manager_.process->waitForStarted(10000));
    const QDeadlineTimer managerUp(30000);
    while (!XProp(display_, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(
               QStringLiteral("window id")) &&
           !managerUp.hasExpired())
      manager_.process->waitForFinished(100);
    ASSERT_FALSE(managerUp.hasExpired()) << "openbox did not come up";

    // The shipped files, so that the program starts without a word about missing ones.
    const QString programDir = testenv::UseShippedProgramFolder();
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env_.insert(QStringLiteral("OLVANTA_PROGRAM_DIR"), programDir);
    editor_.process->setProcessEnvironment(env_);
    editor_.process->start(testenv::StagedProgramDir() + QStringLiteral("/Olvanta"), {});
    ASSERT_TRUE(editor_.process->waitForStarted(30000));
  }

  // Waits, with a generous deadline, until `done` holds for the clients.
  template <typename Done>
  TClients WaitForClients(Done done) {
    TClients clients;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && editor_.process->state() == QProcess::Running) {
      clients = Clients(display_);
      if (done(clients)) break;
      editor_.process->waitForFinished(200);
    }
    return clients;
  }

  // The order matters: the editor goes first, the display last.
  TChild server_;
  TChild manager_;
  TChild editor_;
  QString display_;
  QProcessEnvironment env_;
};

TEST_F(DesktopSession, UnderAWindowManagerTheMainWindowStartsMaximized) {
  // The window manager records the state the window asked for; the window
  // may show first and be maximized a moment later, so wait for it.
  QString state;
  const TClients clients = WaitForClients([&](const TClients& c) {
    if (c.main.isEmpty()) return false;
    state = XProp(display_, {QStringLiteral("-id"), c.main, QStringLiteral("_NET_WM_STATE")});
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
  });
  const QString window = clients.main;
  ASSERT_FALSE(window.isEmpty()) << "no main window came up";
  EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
              state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")))
      << state.toStdString();

  // Maximized, it fills the screen's width (the design size is 1024 x 736).
  QProcess info;
  info.setProcessEnvironment(env_);
  info.start(Tool("xwininfo"), {QStringLiteral("-id"), window});
  ASSERT_TRUE(info.waitForFinished(10000));
  const QRegularExpressionMatch width =
      QRegularExpression(QStringLiteral("Width: (\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(width.hasMatch());
  EXPECT_GT(width.captured(1).toInt(), 1200);
}

// What the window manager shows of the main window and of the start wizard
// over it: each its own title (no program name added to a dialog's), the
// program's icon, and the window class of the desktop entry's StartupWMClass.
TEST_F(DesktopSession, WindowsShowTheirOwnTitlesWithTheProgramsIcon) {
  const TClients clients = WaitForClients([&](const TClients& c) {
    return !c.main.isEmpty() && c.dialogs.size() == 1 &&
           !Property(display_, c.dialogs.first(), "_NET_WM_NAME").isEmpty();
  });
  ASSERT_FALSE(clients.main.isEmpty()) << "no main window came up";
  ASSERT_EQ(clients.dialogs.size(), 1) << "the start wizard did not come up";

  const struct {
    const char* label;
    QString window;
    const char* title;
  } cases[] = {
      {"main window", clients.main, "\"Olvanta - Cartoloom\""},
      {"start wizard", clients.dialogs.first(), "\"Open Project Wizard\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Property(display_, c.window, "_NET_WM_NAME"), QLatin1String(c.title));
    EXPECT_EQ(Property(display_, c.window, "WM_CLASS"), QStringLiteral("\"Olvanta\", \"Olvanta\""));
    // The icon's first two numbers are its width and height, which xprop
    // shows as "Icon (256 x 256):".
    const QString icon = Property(display_, c.window, "_NET_WM_ICON", 8);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Icon \\([1-9][0-9]* x [1-9][0-9]*\\)")).match(icon).hasMatch())
        << "no icon: " << icon.toStdString();
  }
}

}  // namespace
