/*
 * Builds a real overlay editor around small stub pages and drives it from outside. The fixture
 * writes a project document to path_, Open makes the editor from pages_ and shows it, and the
 * remaining helpers click its list, send panel messages and read back what came of it. The hidden
 * position fields are the shared state: the pages read and write them through PositionField, and
 * the fixture's Field looks at the same ones. A test calls WriteProject first and Open next,
 * because the helpers that go through w_ need the editor that Open creates. Derived fixtures swap
 * pages_ in their SetUp, before Open hands it to the editor.
 */
#pragma once
// The overlay editor with small pages of its own for the window tests: lines,
// curves, placemarks and the three region types, each with a name field and a
// description editor, taking positions from the editor's hidden fields as the
// real pages do. The project document lies in the work folder without the
// map player, so no browser starts; the tests stand for the player by
// emitting its messages on the edit panel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "overlays/OverlayPage.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace overlayeditor_test {

using F = TEditPanelField;

// A name field and a description panel; the kinds below add the positions.
class TTestPage : public TOverlayPage {
 public:
  // The prefix goes into every object name: "Line" gives LineName, panelLineText, mmoLineText and
  // bbLineClose. The widgets are parented to Body() or to the panel inside it, so Qt deletes them
  // and the raw pointers below own nothing.
  TTestPage(TfrmAdvancedFunction& editor, QStringList words, const char* namePrefix)
      : TOverlayPage(editor), words_(std::move(words)) {
    edName = new QLineEdit(Body());
    edName->setObjectName(QLatin1String(namePrefix) + QStringLiteral("Name"));
    panelText = new QWidget(Body());
    panelText->setObjectName(QStringLiteral("panel%1Text").arg(QLatin1String(namePrefix)));
    auto* panelLayout = new QVBoxLayout(panelText);
    mmoText = new QPlainTextEdit(panelText);
    mmoText->setObjectName(QStringLiteral("mmo%1Text").arg(QLatin1String(namePrefix)));
    panelLayout->addWidget(mmoText);
    BodyLayout()->addWidget(edName);
    BodyLayout()->addWidget(panelText);
    // The temporary byte array lives until the end of this statement, so the pointer is valid
    // during the call and not after it.
    AddCloseButton(QStringLiteral("bb%1Close").arg(QLatin1String(namePrefix)).toLatin1().constData());
  }
  QStringList TypeWords() const override { return words_; }
  void SetItemName(const QString& name) override { edName->setText(name); }
  TDescriptionEditor DescriptionEditor() const override { return {panelText, mmoText}; }

  // Reads the editor's field at each call and keeps no copy, so a position that has just arrived
  // from the panel is seen at once.
  QString Field(F field) const { return Editor().PositionField(field)->text(); }
  void SetField(F field, const QString& text) { Editor().PositionField(field)->setText(text); }
  // Shows `warning` unless every field holds text.
  bool Require(std::initializer_list<F> fields, const char* warning) {
    // Stops at the first empty field, so one warning appears however many are missing. Only
    // emptiness is tested; text that is no number passes.
    for (F field : fields)
      if (Field(field).isEmpty()) {
        MessageDlg(QString::fromLatin1(warning), TMsgDlgType::mtWarning, mbOK);
        return false;
      }
    return true;
  }

  QLineEdit* edName = nullptr;
  QWidget* panelText = nullptr;
  QPlainTextEdit* mmoText = nullptr;
  // Raised through NoteClear, which among these pages only the line page calls; on the curve and
  // region pages it stays 0.
  int clears = 0;
  // Set by the region page's NewStarted with the type word it was given; it stays empty on the
  // other pages.
  QString newStartedWith;

 protected:
  void NoteClear() { ++clears; }

 private:
  QStringList words_;
};

// The fullest of the stub pages: both ends of the line travel between the record and four hidden
// fields, and each clearing of the form is counted.
class TTestLinePage : public TTestPage {
 public:
  explicit TTestLinePage(TfrmAdvancedFunction& editor) : TTestPage(editor, {"line"}, "Line") {}
  void ClearForm(const QString&) override {
    NoteClear();
    edName->clear();
    // Emptying all four fields makes CheckPosition refuse the line until each of them has been
    // filled again.
    for (F f : {F::LineAX, F::LineAY, F::LineBX, F::LineBY}) SetField(f, QString());
  }
  void ShowItem(const TOverlayRecord& rec) override {
    // The record must already hold a line, as std::get throws on any other kind. The same holds
    // for the other pages that unpack a record this way.
    const auto& line = std::get<TOverlayLine>(rec);
    edName->setText(line.Name);
    SetField(F::LineAX, line.From.X);
    SetField(F::LineAY, line.From.Y);
    SetField(F::LineBX, line.To.X);
    SetField(F::LineBY, line.To.Y);
  }
  bool CheckPosition() override {
    return Require({F::LineAX, F::LineAY, F::LineBX, F::LineBY}, "Please define the position for the line before save!");
  }
  bool FormToRecord(TOverlayRecord& rec) override {
    // Only the name and the two ends are overwritten; whatever else the caller has in the record,
    // such as the arrows, stays as it was.
    auto& line = std::get<TOverlayLine>(rec);
    line.Name = edName->text();
    line.From.X = Field(F::LineAX);
    line.From.Y = Field(F::LineAY);
    line.To.X = Field(F::LineBX);
    line.To.Y = Field(F::LineBY);
    return true;
  }
};

class TTestCurvePage : public TTestPage {
 public:
  explicit TTestCurvePage(TfrmAdvancedFunction& editor) : TTestPage(editor, {"curve"}, "Curve") {}
  // Touches the name alone: the curve's hidden fields keep their text and no clear is counted.
  void ClearForm(const QString&) override { edName->clear(); }
  void ShowItem(const TOverlayRecord& rec) override { edName->setText(std::get<TOverlayCurve>(rec).Name); }
  // The first coordinate stands for the whole curve, so a curve with only CurveAX filled passes.
  bool CheckPosition() override { return Require({F::CurveAX}, "Please define the position of the curve line before save!"); }
  bool FormToRecord(TOverlayRecord& rec) override {
    std::get<TOverlayCurve>(rec).Name = edName->text();
    return true;
  }
  TFlashVarList EditKeys(const QString&) const override {
    QStringList parts;
    // The order is the two ends and then P, x before y. An empty field still takes its place: with
    // only CurveAX at 1.00 the value is "1.00,,,,,".
    for (F f : {F::CurveAX, F::CurveAY, F::CurveBX, F::CurveBY, F::CurvePX, F::CurvePY}) parts << Field(f);
    return {{"curveCoord", parts.join(',')}};
  }
};

// Placemarks that refuse to be written while `refuseWrite` is set (as a page
// that cannot copy a picture).
class TTestPointPage : public TOverlayPageOf<TOverlayPoint> {
 public:
  // Built on the typed base, so it handles a TOverlayPoint directly in ShowRecord and
  // RecordFromForm where the other pages unpack the variant. It does not share TTestPage, hence
  // its own name field and direct PositionField calls.
  explicit TTestPointPage(TfrmAdvancedFunction& editor) : TOverlayPageOf<TOverlayPoint>(editor) {
    edName = new QLineEdit(Body());
    edName->setObjectName("edPointName");
    BodyLayout()->addWidget(edName);
    AddCloseButton("bbPointClose");
  }
  QStringList TypeWords() const override { return {"point"}; }
  void ClearForm(const QString&) override {
    edName->clear();
    Editor().PositionField(F::PointX)->clear();
    Editor().PositionField(F::PointY)->clear();
  }
  void SetItemName(const QString& name) override { edName->setText(name); }
  bool CheckPosition() override {
    if (!Editor().PositionField(F::PointX)->text().isEmpty() && !Editor().PositionField(F::PointY)->text().isEmpty())
      return true;
    MessageDlg("Please define the position of the placemark before save!", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  TFlashVarList EditKeys(const QString&) const override {
    // The comma is written even when both fields are empty, so the key is then sent with "," as
    // its value.
    return {{"pointCoord", Editor().PositionField(F::PointX)->text() + ',' + Editor().PositionField(F::PointY)->text()}};
  }
  QLineEdit* edName = nullptr;
  bool refuseWrite = false;

 protected:
  void ShowRecord(const TOverlayPoint& rec) override {
    edName->setText(rec.Name);
    Editor().PositionField(F::PointX)->setText(rec.X);
    Editor().PositionField(F::PointY)->setText(rec.Y);
  }
  bool RecordFromForm(TOverlayPoint& rec) override {
    // Returns before the record is touched, so a refused write leaves the caller's record as it
    // was.
    if (refuseWrite) return false;
    rec.Name = edName->text();
    rec.X = Editor().PositionField(F::PointX)->text();
    rec.Y = Editor().PositionField(F::PointY)->text();
    return true;
  }
};

// One page for the three region types.
class TTestRegionPage : public TTestPage {
 public:
  // Three type words lead to one page, so the page itself cannot tell which shape is being made;
  // NewStarted receives the word for that.
  explicit TTestRegionPage(TfrmAdvancedFunction& editor)
      : TTestPage(editor, {"region_rect", "region_circle", "region_poly"}, "Region") {}
  // The name field is left alone here; only the coordinates go.
  void ClearForm(const QString&) override { SetField(F::RegionCoords, QString()); }
  void NewStarted(const QString& typeWord) override { newStartedWith = typeWord; }
  void ShowItem(const TOverlayRecord& rec) override {
    const auto& region = std::get<TOverlayRegion>(rec);
    edName->setText(region.Name);
    // Coordinates are one string for all three shapes and pass through unread, so the page needs
    // no knowledge of how many numbers a shape has.
    SetField(F::RegionCoords, region.Coords);
  }
  bool CheckPosition() override {
    return Require({F::RegionCoords}, "Please define the coordinates of the region before save!");
  }
  bool FormToRecord(TOverlayRecord& rec) override {
    auto& region = std::get<TOverlayRegion>(rec);
    region.Name = edName->text();
    region.Coords = Field(F::RegionCoords);
    return true;
  }
  TFlashVarList EditKeys(const QString& itemId) const override {
    return {{"regionCoord", Field(F::RegionCoords)}, {"em_objectid", itemId}};
  }
};

inline TOverlayPageRegistry TestPages() {
  // Registers factories, not pages: a page comes into being when a factory is run with an editor,
  // so the same registry can serve every editor a test opens.
  TOverlayPageRegistry pages;
  pages.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTestLinePage(e); });
  pages.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTestCurvePage(e); });
  pages.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTestPointPage(e); });
  pages.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTestRegionPage(e); });
  return pages;
}

// A project document with the given overlays after a module and a region.
inline QByteArray ProjectText(const QByteArray& overlays) {
  // Overlays are inserted as they stand and must bring their own indentation and line ends. Tests
  // compare whole documents with this text byte for byte, so a change of spacing here changes what
  // they expect.
  return "<zariroviz src=\"map.swf\" width=\"800\" height=\"400\">\r\n"
         "    <module src=\"modules/standard.swf\">\r\n"
         "        <config id=\"testmode\" value=\"on\"/>\r\n"
         "    </module>\r\n"
         "    <land id=\"R1\"><data id=\"color\" value=\"B6DEFC\"/></land>\r\n" +
         overlays + "</zariroviz>";
}

// `extra` lands inside the opening tag right after the id, so it has to begin with a space;
// `children` follows the name. The name is put in a CDATA section unescaped and must not contain
// the sequence that ends one.
inline QByteArray Element(const char* element, const char* id, const char* name, const char* extra = "",
                          const char* children = "") {
  return QByteArray("    <") + element + " id=\"" + id + "\"" + extra + ">\r\n      <data id=\"name\"><![CDATA[" +
         name + "]]></data>" + children + "\r\n    </" + element + ">\r\n";
}

inline QByteArray LineElement(const char* id, const char* name) {
  return Element("line", id, name, "",
                 "<data id=\"linefrom\" x=\"1.00\" y=\"2.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                 "<data id=\"lineto\" x=\"3.00\" y=\"4.00\" arrowtype=\"none\" arrowpos=\"0\"/>");
}

class OverlayEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(WorkProjectDir);
    path_ = WorkProjectDir + QStringLiteral("project.xml");
    // A document left by an earlier test would otherwise be opened by a test that writes none.
    QFile::remove(path_);
    FakeUi::Instance().Reset();
  }
  // Runs even when a fatal assertion ended the test body early, so no window lives on into the
  // next test.
  void TearDown() override { w_.reset(); }

  // A failed ASSERT in a helper leaves only the helper; the test is marked failed but its body
  // runs on.
  void WriteProject(const QByteArray& overlays) { ASSERT_TRUE(testenv::WriteBytes(path_, ProjectText(overlays))); }
  QByteArray Document() const { return testenv::ReadBytes(path_); }

  // The editor with the test pages, shown with `mode` (its show steps run).
  TfrmAdvancedFunction& Open(int mode = 0, const QString& width = "100%", const QString& height = "100%") {
    // On a second Open the new editor is built before the old one is destroyed, and references
    // returned by the earlier call are then dead.
    w_ = std::make_unique<TfrmAdvancedFunction>(nullptr, pages_);
    // These have to be set before show(), since the steps that run on showing read the mode.
    w_->OpenMode = mode;
    w_->PublishWidth = width;
    w_->PublishHeight = height;
    w_->show();
    QCoreApplication::processEvents();
    return *w_;
  }

  // The player's message on the panel that runs now.
  void Send(const QString& command, const QString& args) { Q_EMIT w_->swfEditPanel->OnFSCommand(command, args); }
  QString Vars() const { return w_->swfEditPanel->FlashVars(); }
  // The default tells a missing key from one sent with an empty value.
  QString Var(const QString& key) const { return FlashVar(ParseFlashVars(Vars()), key, "<none>"); }
  QString Field(F field) const { return w_->PositionField(field)->text(); }
  template <class TPage>
  TPage* Page(const QString& word) const {
    // Null when the word leads to a page of another class, so a test can check for that.
    return dynamic_cast<TPage*>(w_->PageOf(word));
  }
  // The user clicks the entry at `row` (alone).
  void Click(int row) {
    // Works through the selection and sends no mouse event. On a row that is already current and
    // alone selected nothing changes and nothing is signalled; MouseClick is the one to use there.
    w_->listboxAll->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
  // The user clicks the entry at `row` with the mouse.
  void MouseClick(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list. The row must exist.
    const QRect rect = w_->listboxAll->visualItemRect(w_->listboxAll->item(row));
    QTest::mouseClick(w_->listboxAll->viewport(), Qt::LeftButton, keys, rect.center());
    QCoreApplication::processEvents();
  }
  // The user selects these rows together (Ctrl+click).
  void SelectRows(std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      // The first row replaces the old selection and the later ones add to it; the last row given
      // ends up current.
      w_->listboxAll->setCurrentRow(row, first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
      first = false;
    }
  }
  QStringList Listed() const {
    QStringList items;
    for (int row = 0; row < w_->listboxAll->count(); ++row) {
      // Joins the item's own type and id with the text on display, as in "line#1=A line", so one
      // comparison covers both the order and the match between them.
      const TMapItem item = w_->ItemAt(row);
      items << item.ItemType + '#' + item.ItemId + '=' + w_->listboxAll->item(row)->text();
    }
    return items;
  }
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }
  // A PNG picture of `w` by `h` in one colour: at `name` when it is a path,
  // otherwise under that name in a folder outside the project.
  static QString Picture(const QString& name, int w, int h, QRgb color = qRgb(255, 0, 0)) {
    const QString file = name.contains(QLatin1Char('/')) ? name : testenv::MakeDir("chosen") + '/' + name;
    QDir().mkpath(QFileInfo(file).path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();
    return file;
  }
  // The user chooses `file` in the next file dialog.
  static void ChooseNext(const QString& file) { FakeUi::Instance().fileAnswers << Chosen(file); }
  int CurrentPage() const { return w_->pageControlFunction->currentIndex(); }

  // Declared before w_, so it is destroyed after the editor that was built from it.
  TOverlayPageRegistry pages_ = TestPages();
  std::unique_ptr<TfrmAdvancedFunction> w_;
  QString path_;
};

}  // namespace overlayeditor_test
