#pragma once
// "Anchor the infobox to": a row of small cells, one of them marked. Cells 1
// to 9 form a 3 by 3 grid over the map ("(Map)": top left to bottom right);
// cell 0, when the grid has it, stands alone to their left at the height of
// the middle row, captioned with its owner ("(Placemark)", "(Region)"). Each
// cell is named by the grid's prefix and its digit (sbMouseOverInfoBox0 ...),
// marked cells are blue, the others button-face; a click marks a cell.
//
// Kinds of the editor: "mouseover" (sbMouseOverInfoBox, 0-9), "mouseclick"
// (sbPointClickInfoBox, 0-9), "regionmouseover", "regionmouseclick" (the
// region twins), "legend" (sbLegend, 1-9, no cell 0).

#include <QFrame>
#include <QString>

#include <array>

class TAnchorCell : public QFrame {
  Q_OBJECT
 public:
  explicit TAnchorCell(QWidget* parent = nullptr);
  bool Marked() const { return marked_; }
  void SetMarked(bool marked);

 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool marked_ = false;
};

class TAnchorGrid : public QWidget {
  Q_OBJECT
 public:
  // `firstCell` 0 or 1; `ownerCaption` is shown under cell 0.
  TAnchorGrid(const QString& kind, const QString& cellPrefix, int firstCell, const QString& ownerCaption,
              QWidget* parent = nullptr);

  const QString& Kind() const { return kind_; }
  int FirstCell() const { return firstCell_; }
  // Marks cell `n` alone; a number outside the grid marks none.
  void SetAnchorCell(int n);
  void ClearAnchorGrid();
  // The marked cell (the highest when several are), 0 when none is.
  int GetAnchorCell() const;
  // Cell `n`, or null outside the grid.
  TAnchorCell* Cell(int n) const;

 Q_SIGNALS:
  void Changed(int cell);

 private:
  QString kind_;
  int firstCell_;
  std::array<TAnchorCell*, 10> cells_{};
};

// The anchor grid of `kind` among the children of `root`, or null.
TAnchorGrid* FindAnchorGrid(const QWidget* root, const QString& kind);
