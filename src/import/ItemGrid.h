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

// The window is disabled and its progress bar shown while `work` runs, then
// "The data is updated successfully!" is shown. `work` gets the step
// callback (lines done) of a bar counting `steps` lines.
void TakeOverWithProgress(QWidget* window, QProgressBar* bar, int steps,
                          const std::function<void(const std::function<void(int)>&)>& work);
