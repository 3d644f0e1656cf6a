#include "flyerview/uFlyerview.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

QUrl FlyerviewAddress(const QStringList& arguments, const QString& workingDirectory) {
  if (arguments.size() < 2) return QUrl();
  return QUrl::fromUserInput(arguments.at(1), workingDirectory);
}

TfrmFlyerview::TfrmFlyerview(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      address_(FlyerviewAddress(arguments, QDir::currentPath())) {
  setObjectName(QStringLiteral("frmFlyerview"));
  setWindowTitle(QStringLiteral("Olvanta - Flyerview"));
  setWindowIcon(QIcon(QStringLiteral(":/olvanta/olvanta.png")));
  setAttribute(Qt::WA_QuitOnClose);
  WB = new QWebEngineView(this);
  WB->setObjectName(QStringLiteral("WB"));
  // As in a browser, a page opened from the disk reads no other local file
  // (the engine's default lets it read any). The engine has no finer rule:
  // such a page loads no other local file at all, not even the pictures
  // and style sheets beside it, and opens no other local page. It reads no
  // remote address either (the engine's default); web pages are not
  // concerned.
  WB->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  WB->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(WB);
  setFixedSize(612, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmFlyerview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  TntFormShow();
}

void TfrmFlyerview::TntFormShow() { WB->load(address_); }

void TfrmFlyerview::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Q_EMIT Closed();
}
