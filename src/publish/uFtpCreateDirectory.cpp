/*
 * Hands the fixed texts, widget names and size to the base dialog, then exposes its Edit field as
 * edDirectoryName.
 */
#include "publish/uFtpCreateDirectory.h"

TfrmFtpCreateDirectory::TfrmFtpCreateDirectory(QWidget* parent)
    : TTextEntryDialog(parent, "frmFtpCreateDirectory", QStringLiteral("Create Directory"), "lblDirectoryName",
                       QStringLiteral("Please enter the name of the directory which should be created:"),
                       "edDirectoryName", QSize(360, 120)) {
  edDirectoryName = Edit;
}
