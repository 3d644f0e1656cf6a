/*
 * Sets up a one-field prompt for a web address on top of TTextEntryDialog.
 */
#include "publish/unitPublishUrl.h"

TfrmPublishUrl::TfrmPublishUrl(QWidget* parent)
    : TTextEntryDialog(parent, "frmPublishUrl", QStringLiteral("Enter Your Website Address"), "lblPublishedUrl",
                       QStringLiteral("After all files are uploaded, go to this URL to view the page online:"),
                       "edtPublishedUrl", QSize(440, 120)) {
  setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Another name for the base class's edit box, not a second box.
  edtPublishedUrl = Edit;
}
