#pragma once
// Tables with one row per item (regions, heat values): the grid and its row
// model, and taking checked grid text over into them.

#include <QStringList>

#include <functional>

class QObject;
class QProgressBar;
class QWidget;
class TGridRowModel;
class TTextGridView;

// A grid over a new row model with `titles` and no row yet: the columns
// before `firstEditable` read-only and grey (555555), the titles shown from
// their beginning, its keys seen first by `keyFilter`. `rows` receives the model.
TTextGridView* NewItemGrid(QWidget* parent, const QStringList& titles, int firstEditable, QObject* keyFilter,
                           TGridRowModel*& rows);

// The window is disabled and its progress bar shown while `work` takes the
// data lines of `lines` (the title line first) over; then the user is told
// how many rows it took, or that none of the lines named a row (by its cell
// `keyCell`) and nothing changed. `work` gets the step callback (lines done)
// and returns how many rows it took. Returns that count.
int TakeOverWithProgress(QWidget* window, QProgressBar* bar, const QList<QStringList>& lines, int keyCell,
                         const std::function<int(const std::function<void(int)>&)>& work);
