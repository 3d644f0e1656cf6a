/*
 * Collects a shapefile, a picture size and two colours, and has Renderer turn them into a PNG that
 * is shown as a preview. Choosing a file unlocks the settings; generating checks the input, locks
 * the dialog and calls Renderer, which reports back through ShapeToPngProgress. A report of 100
 * publishes OutputFile, ImageWidth and ImageHeight, while a non-zero result clears them. Both
 * outcomes pass through EndGenerate, which unlocks the dialog and enables OK only after success.
 */
#include "import/uShapeFileImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/project/CustomMapImage.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

namespace {

QLabel* Caption(QWidget* parent, const QString& text, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QLatin1String(name));
  return label;
}

QLabel* Bold(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

TfrmShapeFileImport::TfrmShapeFileImport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmShapeFileImport"));
  setWindowTitle(QStringLiteral("Create Custom Map Image from Shapefile"));
  resize(620, 560);

  lbSelectShapefile = Bold(Caption(this, QStringLiteral("Select the Shapefile (*.shp)"), "lbSelectShapefile"));
  edShapefile = Named(new QLineEdit(this), "edShapefile");
  edShapefile->setReadOnly(true);
  bbMapBgImage = Named(new QToolButton(this), "bbMapBgImage");
  bbMapBgImage->setText(QStringLiteral("..."));
  bbMapBgImage->setToolTip(QStringLiteral("Browse..."));
  lbShapeFileName = Named(new QLabel(this), "lbShapeFileName");

  lbOutputDimension = Bold(Caption(this, QStringLiteral("Output Dimension:"), "lbOutputDimension"));
  // The sizes are free text without a validator; bbGenerateClick checks them when the picture is
  // requested.
  edWidth = Named(new QLineEdit(QStringLiteral("640"), this), "edWidth");
  edHeight = Named(new QLineEdit(QStringLiteral("480"), this), "edHeight");
  for (QLineEdit* edit : {edWidth, edHeight}) edit->setFixedWidth(60);

  lbColorSetting = Bold(Caption(this, QStringLiteral("Color Setting:"), "lbColorSetting"));
  cpbRegionColor = Named(new TColorPickerButton(this), "cpbRegionColor");
  cpbRegionColor->SetSelectedColor(QColor(0x9F, 0xC6, 0x06));
  cpbBorderColor = Named(new TColorPickerButton(this), "cpbBorderColor");
  cpbBorderColor->SetSelectedColor(Qt::white);

  bbGenerate = Named(new QPushButton(QStringLiteral("Generate Map Image"), this), "bbGenerate");
  ProgressBar = Named(new QProgressBar(this), "ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  mmoResult = Named(new QPlainTextEdit(this), "mmoResult");
  mmoResult->setReadOnly(true);
  mmoResult->setFixedHeight(90);
  sbPreview = Named(new QScrollArea(this), "sbPreview");
  // Created without a parent because setWidget below hands ownership to the scroll area.
  imgPreview = Named(new QLabel, "imgPreview");
  imgPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  sbPreview->setWidget(imgPreview);
  // With automatic resizing off, the label keeps the size EndGenerate gives it, and a picture
  // larger than the view gets scroll bars.
  sbPreview->setWidgetResizable(false);
  sbPreview->setBackgroundRole(QPalette::Dark);
  bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
  bbOK->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbSelectShapefile);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edShapefile, 1);
  fileRow->addWidget(bbMapBgImage);
  layout->addLayout(fileRow);
  layout->addWidget(lbShapeFileName);

  auto* settings = new QGridLayout;
  settings->addWidget(lbOutputDimension, 0, 0, 1, 4);
  // Width lands on row 1 and height on row 2, level with the region and border colours in columns
  // 5 and 6. Column 4 is the gap between the groups and column 7 takes the spare width.
  int row = 1;
  for (auto [caption, edit] : {std::pair{QStringLiteral("Width"), edWidth}, std::pair{QStringLiteral("Height"), edHeight}}) {
    settings->addWidget(Caption(this, caption), row, 0);
    settings->addWidget(edit, row, 1);
    settings->addWidget(Caption(this, QStringLiteral("px")), row, 2);
    settings->addWidget(Caption(this, QStringLiteral("(Max. 2880 pixels)")), row, 3);
    ++row;
  }
  settings->addWidget(lbColorSetting, 0, 5, 1, 2);
  settings->addWidget(Caption(this, QStringLiteral("Map Region")), 1, 5);
  settings->addWidget(cpbRegionColor, 1, 6);
  settings->addWidget(Caption(this, QStringLiteral("Map Border")), 2, 5);
  settings->addWidget(cpbBorderColor, 2, 6);
  settings->setColumnMinimumWidth(4, 24);
  settings->setColumnStretch(7, 1);
  layout->addLayout(settings);
  layout->addWidget(bbGenerate, 0, Qt::AlignLeft);

  layout->addWidget(Bold(Caption(this, QStringLiteral("Status:"))));
  layout->addWidget(ProgressBar);
  layout->addWidget(mmoResult);
  layout->addWidget(Bold(Caption(this, QStringLiteral("Preview:"))));
  layout->addWidget(sbPreview, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOK);
  buttons->addWidget(bbCancel);
  layout->addLayout(buttons);

  // Nothing can be set or generated until a shapefile is chosen, and OK waits longer still, for a
  // finished picture.
  for (QWidget* control : std::initializer_list<QWidget*>{cpbRegionColor, cpbBorderColor, edWidth, edHeight, bbGenerate, bbOK})
    control->setEnabled(false);

  connect(bbMapBgImage, &QToolButton::clicked, this, &TfrmShapeFileImport::bbMapBgImageClick);
  connect(bbGenerate, &QPushButton::clicked, this, &TfrmShapeFileImport::bbGenerateClick);
  connect(cpbRegionColor, &QToolButton::clicked, this, [this] { ChooseColor(cpbRegionColor); });
  connect(cpbBorderColor, &QToolButton::clicked, this, [this] { ChooseColor(cpbBorderColor); });
  connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Drops the alpha byte that QColor::rgb puts on top: the default region colour 0xFF9FC606 becomes
// 0x9FC606.
quint32 TfrmShapeFileImport::ColorToRGB(const QColor& color) { return quint32(color.rgb()) & 0xFFFFFFu; }

// The name is appended directly, so WorkDir has to end with a separator. Runs with the same
// WorkDir share one path.
QString TfrmShapeFileImport::GeneratedFile() { return WorkDir + QStringLiteral("ShapeFile.png"); }

void TfrmShapeFileImport::ChooseColor(TColorPickerButton* picker) {
  // The dialog works on a local copy that starts at the current colour; the picker changes only
  // when the dialog reports acceptance.
  QColor color = picker->SelectedColor();
  if (Ui().ColorDialog(color)) picker->SetSelectedColor(color);
}

void TfrmShapeFileImport::bbMapBgImageClick() {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = QStringLiteral("Shapefile  (*.shp)|*.shp");
  request.defaultExt = QStringLiteral("shp");
  const TFileDialogResult chosen = Ui().FileDialog(request);
  // Cancelling leaves the earlier file and the state of the controls as they were.
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  lbShapeFileName->setText(QFileInfo(chosen.fileName()).fileName());
  edShapefile->setText(chosen.fileName());
  // OK is left out of this list because choosing a file produces no picture; EndGenerate decides
  // about it.
  for (QWidget* control : std::initializer_list<QWidget*>{cpbRegionColor, cpbBorderColor, edWidth, edHeight, bbGenerate})
    control->setEnabled(true);
}

// Checks everything before it locks anything, so the early returns leave the dialog usable and the
// previous result intact.
void TfrmShapeFileImport::bbGenerateClick() {
  const QString shapefile = edShapefile->text();
  // The path is tested again because the file may have been moved or deleted since it was chosen;
  // isFile also turns down a directory.
  if (shapefile.isEmpty() || !QFileInfo(shapefile).isFile()) {
    ShowWarning(QStringLiteral("Please specific the Shapefile!"));
    return;
  }
  int width = 0;
  int height = 0;
  if (!ParseMapImageSide(edWidth->text(), width)) {
    ShowWarning(QStringLiteral("The width parameter is invalid, please specific an integer value between 1 and 2880!"));
    return;
  }
  if (!ParseMapImageSide(edHeight->text(), height)) {
    ShowWarning(QStringLiteral("The height parameter is invalid, please specific an integer value between 1 and 2880!"));
    return;
  }

  bbGenerate->setEnabled(false);
  bbOK->setEnabled(false);
  bbCancel->setEnabled(false);
  // Progress reports process pending events while Renderer is still running, so without this lock
  // a click could start a second run inside the first.
  setEnabled(false);
  // The size is held aside until the picture is finished, so ImageWidth and ImageHeight do not
  // describe a picture that does not exist yet.
  pendingWidth_ = width;
  pendingHeight_ = height;
  ProgressBar->setValue(0);
  mmoResult->clear();

  // Renderer takes raw character pointers. This named array keeps the output path alive, and the
  // temporary for the input path lives until the call returns.
  const QByteArray output = QFile::encodeName(GeneratedFile());
  // Without a Renderer the result is -1, which takes the same path as a failed run.
  const int result = Renderer ? Renderer(QFile::encodeName(shapefile).constData(), output.constData(), width, height,
                                         ColorToRGB(cpbRegionColor->SelectedColor()),
                                         ColorToRGB(cpbBorderColor->SelectedColor()),
                                         [this](int percent, const char* message) { ShapeToPngProgress(percent, message); })
                              : -1;
  // Zero needs no action here, since success is completed by the report of 100. A Renderer that
  // returns 0 must therefore have sent that report first; otherwise nothing unlocks the dialog.
  if (result != 0) EndGenerate(false);
}

void TfrmShapeFileImport::ShapeToPngProgress(int percent, const char* message) {
  // Only the bar is clamped; the test below uses the raw value. A report of 120 fills the bar but
  // does not complete the run.
  ProgressBar->setValue(qBound(0, percent, 100));
  // A null message moves the bar without adding a line; other text is decoded with the system's
  // local encoding.
  if (message) mmoResult->appendPlainText(QString::fromLocal8Bit(message));
  if (percent == 100) {
    // Has to be set before EndGenerate, which loads the preview from OutputFile.
    OutputFile = GeneratedFile();
    ImageWidth = pendingWidth_;
    ImageHeight = pendingHeight_;
    EndGenerate(true);
  }
  // The dialog stays disabled while the renderer works; painting and the
  // rest of the program go on.
  QCoreApplication::processEvents();
}

void TfrmShapeFileImport::EndGenerate(bool succeeded) {
  if (succeeded) {
    // Reading through QImageReader bypasses the pixmap cache that QPixmap uses when loading by
    // file name, which matters because repeated runs reuse one name.
    QImageReader reader(OutputFile);
    // A missing file gives a null pixmap of size 0 by 0, so the label shrinks to nothing instead
    // of keeping the old picture.
    const QPixmap picture = QFileInfo::exists(OutputFile) ? QPixmap::fromImageReader(&reader) : QPixmap();
    imgPreview->setPixmap(picture);
    imgPreview->resize(picture.size());
  } else {
    // Failure also discards the result of an earlier successful run, leaving an empty file name
    // and a 0 by 0 size.
    OutputFile.clear();
    ImageWidth = 0;
    ImageHeight = 0;
    imgPreview->clear();
    imgPreview->resize(0, 0);
  }
  setEnabled(true);
  // Enabling the dialog does not undo the separate disabling of its three buttons, so each is
  // restored by itself, with OK depending on the outcome.
  bbGenerate->setEnabled(true);
  bbCancel->setEnabled(true);
  bbOK->setEnabled(succeeded);
}
