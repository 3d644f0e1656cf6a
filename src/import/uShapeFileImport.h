#pragma once
// "Create Custom Map Image from Shapefile": the user picks a shapefile, a
// picture size and two colours; "Generate Map Image" renders the picture into
// WorkDir + "ShapeFile.png" and shows it. OK is enabled only after a
// rendering succeeded.
//
// The caller creates the dialog, runs exec() and, on Accepted, reads
// OutputFile, ImageWidth and ImageHeight; then it frees the dialog.

#include <QDialog>

#include <functional>

#include "platform/base/ShapeToPng.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class TColorPickerButton;

class TfrmShapeFileImport : public QDialog {
  Q_OBJECT
 public:
  // The renderer's signature: shapefile, output (both as QFile::encodeName
  // gives them), width, height, region and border colour (RRGGBB), progress.
  using TRenderer = std::function<int(const char*, const char*, int, int, quint32, quint32,
                                      const TShapeToPngProgress&)>;

  explicit TfrmShapeFileImport(QWidget* parent = nullptr);

  // The generated picture and its size: set when a rendering succeeded,
  // emptied (0) by a failed one.
  QString OutputFile;
  int ImageWidth = 0;
  int ImageHeight = 0;
  // The renderer in use; tests may put another in its place.
  TRenderer Renderer = &ConvertShapeToPng;

  // A picker's colour as the renderer takes it: red * 65536 + green * 256 + blue.
  static quint32 ColorToRGB(const QColor& color);
  // Where the picture is written: WorkDir + "ShapeFile.png".
  static QString GeneratedFile();

  QLabel* lbSelectShapefile = nullptr;
  QLineEdit* edShapefile = nullptr;
  QToolButton* bbMapBgImage = nullptr;
  QLabel* lbShapeFileName = nullptr;
  QLabel* lbOutputDimension = nullptr;
  QLineEdit* edWidth = nullptr;
  QLineEdit* edHeight = nullptr;
  QLabel* lbColorSetting = nullptr;
  TColorPickerButton* cpbRegionColor = nullptr;
  TColorPickerButton* cpbBorderColor = nullptr;
  QPushButton* bbGenerate = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPlainTextEdit* mmoResult = nullptr;
  QScrollArea* sbPreview = nullptr;
  QLabel* imgPreview = nullptr;
  QPushButton* bbOK = nullptr;
  QPushButton* bbCancel = nullptr;

  void bbMapBgImageClick();
  void bbGenerateClick();
  // One report of the renderer: the percentage into the bar, a message into
  // the memo, and at 100 the picture taken and the dialog enabled again.
  void ShapeToPngProgress(int percent, const char* message);

 private:
  void ChooseColor(TColorPickerButton* picker);
  void EndGenerate(bool succeeded);
  int pendingWidth_ = 0;
  int pendingHeight_ = 0;
};
