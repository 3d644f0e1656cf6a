#pragma once
// "Create Directory": the name of a new remote folder. The caller runs
// exec() and reads edDirectoryName after OK (mrOk).

#include <QLineEdit>

#include "publish/TextEntryDialog.h"

class TfrmFtpCreateDirectory : public TTextEntryDialog {
  Q_OBJECT

 public:
  explicit TfrmFtpCreateDirectory(QWidget* parent = nullptr);

  QLineEdit* edDirectoryName = nullptr;
};
