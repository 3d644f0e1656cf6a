#pragma once
// The user interface seam answered by real widgets: message boxes, file and
// folder dialogs, colour and font dialogs, and the desktop's URL handler.

#include "core/base/UiSeam.h"

class QWidget;

class TWidgetUi final : public TUiSeam {
 public:
  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption) override;
  TModalResult MessageDlgWithDetails(const QString& text, const QString& details, TMsgDlgType type,
                                     TMsgDlgButtons buttons, const QString& caption) override;
  TFileDialogResult FileDialog(const TFileDialogRequest& request) override;
  bool ColorDialog(QColor& color) override;
  bool FontDialog(QFont& font, QColor& color) override;
  bool OpenUrl(const QString& address) override;
};

// "Desc|*.a;*.b|Other|*.c" as the name filters of a Qt file dialog.
QStringList FileDialogFilters(const QString& filter);
// The window that modal boxes belong to: the active window, if any.
QWidget* DialogParent();
