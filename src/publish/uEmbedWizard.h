#pragma once
// "Embed Wizard": puts the map into one of the user's own pages. The user
// marks the place with the embed symbol; the wizard cuts the page there,
// inserts the embed code (relative paths) and writes the result under the
// page's own name into the published folder. The user's page is never
// changed. Four pages: preparation, the page to load, the coded preview, the
// finish.

#include <QDialog>

#include "core/publish/EmbedCode.h"
#include "core/publish/TargetPage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;

class TfrmEmbedWizard : public QDialog, public TEmbedFields {
  Q_OBJECT

 public:
  explicit TfrmEmbedWizard(QWidget* parent = nullptr);

  QString TargetExt;       // the chosen page's extension with its dot
  QString TargetFileName;  // the chosen page's file name

  void FormShow();
  void btCopySymbolClick();
  void btnP1NextClick();
  void TntButton7Click();
  void btnP2NextClick();
  void btnP2PreviousClick();
  void btnP3PreviousClick();
  void btnP3ProcessClick();
  void btnP4PreviewClick();
  void btnCloseClick();

  // The largest page of the user's that the wizard reads.
  static constexpr qint64 LargestPage = qint64(16) << 20;

  // Whether the page holds the embed symbol. The page is opened once and
  // read through what was opened: a folder, a pipe or a device, a page
  // larger than LargestPage or one that cannot be read gives false and
  // `why`, which is left empty for a page read.
  bool HasEmbedSymbol(const QString& FileName, QString* why = nullptr) const;
  // Reads the page (as HasEmbedSymbol) and cuts it at the symbol into the
  // upper and lower parts.
  bool SplitTargetPage(const QString& FileName, QString* why = nullptr);
  // The middle part from the template.
  bool BuildEmbedCode(const QString& TemplatePath);
  void FillFinishSamples();
  // The file the finished page is written to.
  QString FinishedPagePath() const { return PublishFolder + TargetFileName; }

  QStackedWidget* pageCtrl = nullptr;
  // Page 0 "Preparation".
  QLineEdit* edEmbedSymbol = nullptr;
  QPushButton* btCopySymbol = nullptr;
  QLabel* lblEmbedCopiedMsg = nullptr;
  QPushButton* btnP1Next = nullptr;
  QPushButton* btnP1Close = nullptr;
  // Page 1 "Configuration".
  QLineEdit* TntEdit2 = nullptr;
  QPushButton* TntButton7 = nullptr;
  QPushButton* btnP2Previous = nullptr;
  QPushButton* btnP2Next = nullptr;
  QPushButton* btnP2Close = nullptr;
  // Page 2 "Process".
  QTextEdit* reCode = nullptr;
  QPushButton* btnP3Previous = nullptr;
  QPushButton* btnP3Process = nullptr;
  QPushButton* btnP3Close = nullptr;
  // Page 3 "Finish".
  QLabel* lblFinishFilePath = nullptr;
  QTreeWidget* tvSample1 = nullptr;
  QTreeWidget* tvSample2 = nullptr;
  QPushButton* btnP4Preview = nullptr;
  QPushButton* btnP4Close = nullptr;
  // The page in three parts, as text (hidden).
  QPlainTextEdit* mmoUpperCode = nullptr;
  QPlainTextEdit* mmoMiddleCode = nullptr;
  QPlainTextEdit* mmoLowerCode = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildPage(const char* name, const QString& step, const QString& subtitle, QWidget* content,
                     const QList<QPushButton*>& buttons);
  TTargetPage target_;
  QStringList code_;
};
