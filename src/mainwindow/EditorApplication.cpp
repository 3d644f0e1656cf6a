/*
 * Writes the program's identity into Qt's application-wide settings; the title becomes a dynamic
 * property, read back with property("Title").
 */
#include "mainwindow/EditorApplication.h"

#include <QApplication>

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/olvanta/olvanta.png")); }

void SetUpEditorApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("Olvanta"));
  QCoreApplication::instance()->setProperty("Title", QStringLiteral("Olvanta - Cartoloom"));
  QGuiApplication::setDesktopFileName(QStringLiteral("olvanta"));
  QApplication::setWindowIcon(ProgramIcon());
}
