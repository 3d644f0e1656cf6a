#pragma once
// A drop-down list whose entries its owner draws, in the list and in the
// closed box alike: the owner's draw handler gets the painter, the entry's
// rectangle and its row, the rectangle already filled with the list's brush
// (the highlight for the selected row).

#include <QComboBox>

#include <functional>

class TPictureCombo : public QComboBox {
  Q_OBJECT
 public:
  using TDrawItem = std::function<void(QPainter&, const QRect&, int row)>;
  TPictureCombo(QWidget* parent, const char* name, const QStringList& items, int rowHeight);

  TDrawItem OnDrawItem;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
