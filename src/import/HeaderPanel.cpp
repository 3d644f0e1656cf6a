/*
 * Builds a section header whose look comes from style sheets tied to its object name, so the name
 * is set before they are made.
 */
#include "import/HeaderPanel.h"

#include <QHBoxLayout>
#include <QLabel>

THeaderPanel::THeaderPanel(const char* name, const QString& title, QWidget* parent) : QFrame(parent) {
  setObjectName(QLatin1String(name));
  // Its own colours, not the parent's themed background.
  setAttribute(Qt::WA_StyledBackground);
  // A QLabel is a QFrame too: without the name in the selector the title would get the gradient
  // and the border as well.
  setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5A7FB5,"
                               " stop:1 #C9D8EE); border: 1px solid #46669A; }")
                    .arg(objectName()));
  setMinimumHeight(28);
  title_ = new QLabel(title, this);
  title_->setObjectName(objectName() + QStringLiteral("Title"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  title_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 2, 4, 2);
  row_->addWidget(title_);
  row_->addStretch(1);
}

// Lands after the stretch, so buttons stand at the right in the order they were added.
void THeaderPanel::AddButton(QWidget* button) { row_->addWidget(button); }
