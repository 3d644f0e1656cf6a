#pragma once
// Helpers for the main window tests: the controls' own enabled and visible
// flags (as set on the control itself, whatever its parents are), a main
// window shown at its design size, and a new project's document.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/document/NewModuleConfig.h"
#include "core/document/ProjectRoot.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TMapOptions.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/uMain.h"
#include "platform/ui/WidgetTextWriter.h"

namespace mainwindow_test {

inline bool OwnEnabled(const QObject* control) {
  if (auto* menu = qobject_cast<const QMenu*>(control)) return menu->menuAction()->isEnabled();
  if (auto* action = qobject_cast<const QAction*>(control)) return action->isEnabled();
  return !static_cast<const QWidget*>(control)->testAttribute(Qt::WA_Disabled);
}

inline bool OwnVisible(const QObject* control) {
  if (auto* menu = qobject_cast<const QMenu*>(control)) return menu->menuAction()->isVisible();
  if (auto* action = qobject_cast<const QAction*>(control)) return action->isVisible();
  // Hidden by the code, not only because the window is not shown yet.
  auto* widget = static_cast<const QWidget*>(control);
  return !(widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->testAttribute(Qt::WA_WState_Hidden));
}

// Creates the window and shows it at 1024 x 736, which runs the first showing
// (without the start wizard, which tests open themselves).
template <typename Window = TfrmMain>
std::unique_ptr<Window> ShowMainWindow() {
  InstallWidgetTextWriter();
  auto window = std::make_unique<Window>();
  window->StartWizardOnShow = false;
  window->setWindowState(Qt::WindowNoState);
  window->resize(1024, 736);
  window->show();
  QCoreApplication::processEvents();
  return window;
}

// Saves a new project's document at `path`: the root, module settings from
// `options`, the regions `lands` (none: no region part) and the default page
// data. False when it cannot be saved.
inline bool WriteNewProjectDocument(const QString& path, const TMapOptions& options = {},
                                    const std::vector<TLandData>& lands = {}) {
  TXmlDocument doc;
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  CreateModuleConfig(AppendModuleElement(doc, QStringLiteral("modules/standard.swf")), options, {}, {}, false);
  if (!lands.empty()) CreateLandNodes(doc.Root(), lands);
  WriteHtmlData(doc, THtmlData(), false);
  return doc.Save(path);
}

}  // namespace mainwindow_test
