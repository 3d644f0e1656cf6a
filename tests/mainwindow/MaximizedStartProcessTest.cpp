// The real program on a real X display with a window manager (Xvfb and
// openbox, from the deps script): the main window comes up maximized, as the
// window manager records it, and fills the screen.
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

// The main window: the top-level client that is no dialog's child.
QString MainWindowId(const QString& display) {
  const QString clients = XProp(display, {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
  const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = id.globalMatch(clients.section(QLatin1Char('#'), 1)); it.hasNext();) {
    const QString window = it.next().captured();
    if (XProp(display, {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")}).contains(
            QStringLiteral("not found")))
      return window;
  }
  return QString();
}

TEST(MaximizedStartProcess, UnderAWindowManagerTheMainWindowStartsMaximized) {
  for (const char* tool : {"Xvfb", "openbox", "xprop", "xwininfo"})
    ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is missing: run scripts/deps.sh";

  // A display of its own, on a number the server picks free.
  TChild server;
  server.process->start(Tool("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp")});
  ASSERT_TRUE(server.process->waitForStarted(10000));
  QString number;
  const QDeadlineTimer serverUp(30000);
  while (!number.contains(QLatin1Char('\n')) && !serverUp.hasExpired() &&
         server.process->state() == QProcess::Running) {
    server.process->waitForReadyRead(500);
    number += QString::fromLatin1(server.process->readAllStandardOutput());
  }
  ASSERT_TRUE(number.contains(QLatin1Char('\n'))) << "Xvfb gave no display number";
  const QString display = QLatin1Char(':') + number.trimmed();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  TChild manager;
  manager.process->setProcessEnvironment(env);
  manager.process->start(Tool("openbox"), {});
  ASSERT_TRUE(manager.process->waitForStarted(10000));
  const QDeadlineTimer managerUp(30000);
  while (!XProp(display, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(
             QStringLiteral("window id")) &&
         !managerUp.hasExpired())
    manager.process->waitForFinished(100);
  ASSERT_FALSE(managerUp.hasExpired()) << "openbox did not come up";

  // The shipped files, so that the program starts without a word about missing ones.
  const QString programDir = testenv::UseShippedProgramFolder();
  TChild editor;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("OLVANTA_PROGRAM_DIR"), programDir);
  editor.process->setProcessEnvironment(env);
  editor.process->start(QStringLiteral(OLVANTA_STAGE_DIR "/Olvanta"), {});
  ASSERT_TRUE(editor.process->waitForStarted(30000));

  // The window manager records the state the window asked for; the window
  // may show first and be maximized a moment later, so wait for it.
  QString window;
  QString state;
  const QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired() && editor.process->state() == QProcess::Running) {
    if (window.isEmpty()) window = MainWindowId(display);
    if (!window.isEmpty()) {
      state = XProp(display, {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
      if (state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
          state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")))
        break;
    }
    editor.process->waitForFinished(200);
  }
  ASSERT_FALSE(window.isEmpty()) << "no main window came up";
  EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
              state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")))
      << state.toStdString();

  // Maximized, it fills the screen's width (the design size is 1024 x 736).
  QProcess info;
  info.setProcessEnvironment(env);
  info.start(Tool("xwininfo"), {QStringLiteral("-id"), window});
  ASSERT_TRUE(info.waitForFinished(10000));
  const QRegularExpressionMatch width =
      QRegularExpression(QStringLiteral("Width: (\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(width.hasMatch());
  EXPECT_GT(width.captured(1).toInt(), 1200);
}

}  // namespace
