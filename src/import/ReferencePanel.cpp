#include "import/ReferencePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Named.h"

QLabel* AddReferencePicture(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
  auto* column = new QVBoxLayout;
  column->addWidget(new QLabel(caption, parent));
  auto* picture = Named(new QLabel(parent), name);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(picture);
  column->addStretch(1);
  row->addLayout(column);
  return picture;
}
