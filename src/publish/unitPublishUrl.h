#pragma once
// "Enter Your Website Address": the address at which the uploaded page will
// be seen. The caller fills edtPublishedUrl, runs exec() and reads it back
// after OK (mrOk).

#include <QLineEdit>

#include "publish/TextEntryDialog.h"

class TfrmPublishUrl : public TTextEntryDialog {
  Q_OBJECT

 public:
  explicit TfrmPublishUrl(QWidget* parent = nullptr);

  QLineEdit* edtPublishedUrl = nullptr;
};
