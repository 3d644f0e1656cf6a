/*
 * One page class edits lines, curves and paths; kind_ is fixed at construction and decides which
 * controls exist, how they are named and which record type is accepted. Values travel between
 * record and widgets through a TLineForm, by way of SetForm and Form. The coordinates aren't kept
 * on this page: both methods use the editor's own position fields, so these must exist before a
 * page is constructed. Curves have no style list and paths no symbol positions, and the code tests
 * those pointers for null before using them.
 */
#include "overlays/LineKindPage.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "overlays/LinePictures.h"
#include "overlays/PageParts.h"
#include "overlays/PictureCombo.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/OfficeColorPanel.h"
#include "platform/ui/UpDown.h"

namespace {

using F = TEditPanelField;

// NameOf("ed", "Curve", "Url") gives "edCurveUrl", so the three kinds get separate object names
// from the same code.
QString NameOf(const char* kind, const QString& prefix, const char* rest) {
  return QLatin1String(kind) + prefix + QLatin1String(rest);
}

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <class W>
W* NamedAs(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text) {
  return NamedAs(new QLabel(text, parent), name);
}

// Creates two widgets: the edit is returned and the up-down comes back through the reference. The
// arrows count from 0 to 99, and neither widget is placed in a layout yet.
QLineEdit* PositionEdit(QWidget* parent, const QString& name, TUpDown*& updown, const QString& updownName) {
  auto* edit = NamedAs(new QLineEdit(QStringLiteral("0"), parent), name);
  edit->setFixedWidth(40);
  updown = NamedAs(new TUpDown(parent), updownName);
  updown->setRange(0, 99);
  updown->Associate(edit);
  return edit;
}

}  // namespace

// Build has to run first, because ClearForm reads the widgets before it writes them. It also reads
// and rewrites the editor's position fields for this kind.
TLineKindPage::TLineKindPage(TfrmAdvancedFunction& editor, TOverlayKind kind) : TOverlayPage(editor), kind_(kind) {
  Build();
  ClearForm(Word());
}

// Any kind other than Curve or Path is treated as Line. The result is used for object names and
// for the heading, and in lower case within the captions.
QString TLineKindPage::Prefix() const {
  return kind_ == TOverlayKind::Curve ? QStringLiteral("Curve") : kind_ == TOverlayKind::Path ? QStringLiteral("Path")
                                                                                            : QStringLiteral("Line");
}

QString TLineKindPage::Word() const { return OverlayTypeWord(kind_); }

QStringList TLineKindPage::TypeWords() const { return {Word()}; }

// Creates the controls first and arranges them afterwards. Controls that a kind lacks are skipped
// in both halves, so an optional one needs its check in each.
void TLineKindPage::Build() {
  const QString p = Prefix();
  const QString word = p.toLower();
  QWidget* body = Body();
  lbHeader = Label(body, NameOf("lb", p, "Header"), QStringLiteral("Edit ") + p);
  QFont bold = lbHeader->font();
  bold.setBold(true);
  lbHeader->setFont(bold);

  edName = NamedAs(new QLineEdit(body), NameOf("ed", p, "Name"));
  edName->setFixedWidth(130);
  cbCategory = NamedAs(new QComboBox(body), NameOf("cb", p, "Category"));
  // The rows are the numbers from 0 upwards, so the row index is the category itself, and Form and
  // SetForm use it that way.
  for (int i = 0; i < kOverlayCategoryCount; ++i) cbCategory->addItem(QString::number(i));

  // For a curve cbStyle stays null, and the loop, layout, Form and SetForm below rely on that.
  if (kind_ != TOverlayKind::Curve) {
    // The rows are empty strings, one for each style; what the user sees is painted by
    // StyleDrawItem.
    cbStyle = new TPictureCombo(body, NameOf("cb", p, "Style").toLatin1().constData(),
                                QStringList(kLineStyleCount, QString()), 16);
    cbStyle->OnDrawItem = [this](QPainter& painter, const QRect& r, int row) { StyleDrawItem(painter, r, row); };
  }
  cpbColor = NamedAs(new TColorPickerButton(body), NameOf("cpb", p, "Color"));
  // Splits the button in two: the main part emits clicked and leads to ColorClick, the arrow opens
  // the palette menu built below.
  cpbColor->setPopupMode(QToolButton::MenuButtonPopup);
  auto* palette = new TOfficeColorPanel;
  auto* paletteMenu = new QMenu(cpbColor);
  auto* paletteAction = new QWidgetAction(paletteMenu);
  // Passes ownership of the palette, created without a parent, to the action. The action belongs
  // to the menu and the menu to the button, so they go together.
  paletteAction->setDefaultWidget(palette);
  paletteMenu->addAction(paletteAction);
  cpbColor->setMenu(paletteMenu);
  // Choosing a colour inside an embedded widget doesn't trigger the menu action, so the menu has
  // to be closed by hand.
  connect(palette, &TOfficeColorPanel::ColorChange, this, [this, paletteMenu](const QColor& color) {
    cpbColor->SetSelectedColor(color);
    paletteMenu->close();
  });
  // The button's colour may have changed through SetForm or ColorClick since the last opening, so
  // the palette is brought up to date each time before it shows.
  connect(paletteMenu, &QMenu::aboutToShow, palette, [this, palette] { palette->ShowColor(cpbColor->SelectedColor()); });
  connect(cpbColor, &QToolButton::clicked, this, [this] { ColorClick(); });

  edOpacity = NewNumberBox(body, NameOf("ed", p, "Opacity").toLatin1().constData(), 0, 100, 80);
  cbThick = new TPictureCombo(body, NameOf("cb", p, "Thick").toLatin1().constData(),
                              {"1", "2", "3", "4", "5", "6"}, 16);
  // The picture combos paint their rows through callbacks into this page, which hold this and so
  // must not be called once the page is gone.
  cbThick->OnDrawItem = [this](QPainter& painter, const QRect& r, int row) { ThickDrawItem(painter, r, row); };
  cbArrowStart = new TPictureCombo(body, NameOf("cb", p, "ArrowStart").toLatin1().constData(), OverlayArrowTypes(), 16);
  cbArrowStart->OnDrawItem = [this](QPainter& painter, const QRect& r, int row) { ArrowStartDrawItem(painter, r, row); };
  cbArrowEnd = new TPictureCombo(body, NameOf("cb", p, "ArrowEnd").toLatin1().constData(), OverlayArrowTypes(), 16);
  cbArrowEnd->OnDrawItem = [this](QPainter& painter, const QRect& r, int row) { ArrowEndDrawItem(painter, r, row); };
  // The boxes show as much of the pictures as the page has room for; their
  // lists open wide enough for the whole pictures.
  for (TPictureCombo* c : {cbStyle, cbThick}) {
    // The list includes cbStyle, which is null for a curve.
    if (!c) continue;
    c->setFixedWidth(130);
    c->view()->setMinimumWidth(kLinePictureWidth + 24);
  }
  for (TPictureCombo* c : {cbArrowStart, cbArrowEnd}) {
    c->setFixedWidth(72);
    c->view()->setMinimumWidth(kArrowPictureWidth + 24);
  }
  // For a path the two edits and their up-downs stay null; the null checks on edArrowStartPos in
  // the layout, Form and SetForm stand for all four.
  if (kind_ != TOverlayKind::Path) {
    edArrowStartPos = PositionEdit(body, NameOf("ed", p, "ArrowStartPos"), updownArrowStartPos,
                                   NameOf("updown", p, "ArrowStartPos"));
    edArrowEndPos =
        PositionEdit(body, NameOf("ed", p, "ArrowEndPos"), updownArrowEndPos, NameOf("updown", p, "ArrowEndPos"));
  }

  edUrl = NamedAs(new QLineEdit(body), NameOf("ed", p, "Url"));
  rbUrlSame = NamedAs(new QRadioButton(QStringLiteral("Same Window"), body), NameOf("rb", p, "UrlSame"));
  rbUrlPopup = NamedAs(new QRadioButton(QStringLiteral("Popup Window"), body), NameOf("rb", p, "UrlPopup"));
  rbUrlOthers = NamedAs(new QRadioButton(QStringLiteral("Others"), body), NameOf("rb", p, "UrlOthers"));
  // The group makes the three targets exclusive by itself, whatever parent they have. It is only a
  // logical group and places nothing.
  auto* targets = new QButtonGroup(this);
  for (QRadioButton* rb : {rbUrlSame, rbUrlPopup, rbUrlOthers}) targets->addButton(rb);
  edUrlOthers = NamedAs(new QLineEdit(body), NameOf("ed", p, "UrlOthers"));
  // Lets eventFilter notice when the user enters this box.
  edUrlOthers->installEventFilter(this);

  // The text box gets a panel of its own because DescriptionEditor hands out both, the panel as
  // well as the text box inside it.
  panelText = NamedAs(new QWidget(body), NameOf("panel", p, "Text"));
  auto* textLayout = new QVBoxLayout(panelText);
  textLayout->setContentsMargins(0, 0, 0, 0);
  mmoText = NamedAs(new QPlainTextEdit(panelText), NameOf("mmo", p, "Text"));
  textLayout->addWidget(mmoText);
  bbClose = AddCloseButton(NameOf("bb", p, "Close").toLatin1().constData());

  // Left: the line itself; right: its link and tooltip.
  auto* style = new QGridLayout;
  style->setVerticalSpacing(3);
  int row = 0;
  // Caption and field share one grid row, and row moves on only with the second of them. As it is
  // captured by reference, a row left out for some kind leaves no gap: for a curve the colour
  // follows the category directly.
  const auto addRow = [&](const char* name, const QString& text, QWidget* field, QWidget* note = nullptr) {
    style->addWidget(Label(body, NameOf("lb", p, name), text), row, 0);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(field);
    if (note) line->addWidget(note);
    line->addStretch(1);
    style->addLayout(line, row++, 1);
  };
  addRow("Name", QStringLiteral("Name"), edName);
  addRow("Category", QStringLiteral("Category ID"), cbCategory,
         Label(body, NameOf("lb", p, "CategoryNote"), QStringLiteral("(0 - Unassigned)")));
  if (cbStyle) addRow("Style", QStringLiteral("Line Style"), cbStyle);
  addRow("Color", QStringLiteral("Line Color"), cpbColor);
  addRow("Opacity", QStringLiteral("Opacity"), edOpacity,
         RangeHint(body, NameOf("lb", p, "OpacityNote").toLatin1().constData(), QStringLiteral("( 0 - 100 )")));
  addRow("Thick", QStringLiteral("Thickness"), cbThick);
  // addRow takes a single field widget, so the two symbol lists are wrapped in one.
  auto* arrows = new QWidget(body);
  auto* arrowLine = new QHBoxLayout(arrows);
  arrowLine->setContentsMargins(0, 0, 0, 0);
  arrowLine->addWidget(cbArrowStart);
  arrowLine->addWidget(cbArrowEnd);
  addRow("Arrow", QStringLiteral("Start/End Symbol"), arrows);
  if (edArrowStartPos) {
    auto* positions = new QWidget(body);
    auto* posLine = new QHBoxLayout(positions);
    posLine->setContentsMargins(0, 0, 0, 0);
    // No spacing, so that each up-down touches its edit; the gap between start and end is added
    // explicitly.
    posLine->setSpacing(0);
    posLine->addWidget(edArrowStartPos);
    posLine->addWidget(updownArrowStartPos);
    posLine->addWidget(Label(body, NameOf("lb", p, "ArrowStartPercent"), QStringLiteral("%")));
    posLine->addSpacing(12);
    posLine->addWidget(edArrowEndPos);
    posLine->addWidget(updownArrowEndPos);
    posLine->addWidget(Label(body, NameOf("lb", p, "ArrowEndPercent"), QStringLiteral("%")));
    addRow("ArrowPos", QStringLiteral("Symbol Position"), positions);
    // The note has no caption, so it is placed directly in the field column and has to advance row
    // itself.
    style->addWidget(Label(body, NameOf("lb", p, "ArrowPosNote"), QStringLiteral("(Length from Start/End)")), row++, 1);
  }
  // row now names the first unused line. Stretching it pushes the filled ones to the top.
  style->setRowStretch(row, 1);

  auto* link = new QVBoxLayout;
  link->setSpacing(3);
  link->addWidget(Label(body, NameOf("lb", p, "UrlCaption"), QStringLiteral("Setup a link for this ") + word));
  auto* address = new QHBoxLayout;
  address->addWidget(Label(body, NameOf("lb", p, "Url"), QStringLiteral("Url Address")));
  address->addWidget(edUrl, 1);
  link->addLayout(address);
  link->addWidget(Label(body, NameOf("lb", p, "UrlExample"), QStringLiteral("(e.g. http://www.example.com)")));
  auto* target = new QGridLayout;
  target->setHorizontalSpacing(6);
  target->setVerticalSpacing(2);
  target->addWidget(Label(body, NameOf("lb", p, "UrlTarget"), QStringLiteral("Target")), 0, 0);
  target->addWidget(rbUrlSame, 0, 1);
  target->addWidget(rbUrlPopup, 0, 2);
  target->addWidget(rbUrlOthers, 1, 1);
  target->addWidget(edUrlOthers, 1, 2);
  target->setColumnStretch(3, 1);
  link->addLayout(target);
  link->addWidget(Label(body, NameOf("lb", p, "TextCaption"),
                        kind_ == TOverlayKind::Curve ? QStringLiteral("Setup a mouse over tooltip for this curve")
                                                     : QStringLiteral("Setup a mouseover tooltip for this ") + word));
  link->addWidget(panelText, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(style);
  columns->addSpacing(8);
  columns->addLayout(link, 1);
  BodyLayout()->addWidget(lbHeader);
  BodyLayout()->addLayout(columns, 1);
}

// Only looks at the event: it is always passed on to the base class, so the box still gets its
// focus normally.
bool TLineKindPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edUrlOthers && event->type() == QEvent::FocusIn) UrlOthersEnter();
  return TOverlayPage::eventFilter(watched, event);
}

// Entering the box for a custom target also selects "Others". On a curve page the choice of target
// stays as it is.
void TLineKindPage::UrlOthersEnter() {
  if (kind_ != TOverlayKind::Curve) rbUrlOthers->setChecked(true);
}

void TLineKindPage::ColorClick() { ChooseColor(cpbColor); }

// --- Drawing the lists --------------------------------------------------------------

void TLineKindPage::StyleDrawItem(QPainter& painter, const QRect& rect, int row) const {
  // Placed at the left edge and centred vertically: in a row 24 high, a picture 16 high would
  // start 4 pixels down.
  painter.drawPixmap(rect.left(), rect.top() + (rect.height() - kLinePictureHeight) / 2, LineStylePicture(row));
}

void TLineKindPage::ThickDrawItem(QPainter& painter, const QRect& rect, int row) const {
  DrawThicknessItem(painter, rect, row);
}

void TLineKindPage::ArrowStartDrawItem(QPainter& painter, const QRect& rect, int row) const {
  // The flag is the only difference between the two arrow lists: true asks for the picture of the
  // start symbol, false for that of the end symbol.
  painter.drawPixmap(rect.left(), rect.top() + (rect.height() - kLinePictureHeight) / 2, LineArrowPicture(row, true));
}

void TLineKindPage::ArrowEndDrawItem(QPainter& painter, const QRect& rect, int row) const {
  painter.drawPixmap(rect.left(), rect.top() + (rect.height() - kLinePictureHeight) / 2, LineArrowPicture(row, false));
}

// --- Values ---------------------------------------------------------------------------

void TLineKindPage::SetChoice(TPictureCombo* combo, const TListChoice& choice, TListChoice& kept) {
  // An index of -1 leaves the combo without a current row. The whole choice is kept beside it,
  // because the combo can't hold the stored text that belongs to such a value.
  combo->setCurrentIndex(choice.Index);
  kept = choice;
}

// Lets a stored value that has no row survive editing. After SetChoice with {-1, "9"} and no
// action by the user, this returns {-1, "9"}; once the third row is picked it returns {2, ""} and
// the kept text no longer counts.
TListChoice TLineKindPage::ChoiceOf(const TPictureCombo* combo, const TListChoice& kept) const {
  if (combo->currentIndex() >= 0) return {combo->currentIndex(), QString()};
  return {-1, kept.Stored};
}

// Combines three sources: the page's widgets, the choices kept by SetForm and the editor's
// position fields. Fields that don't apply to this kind keep the defaults of TLineForm.
TLineForm TLineKindPage::Form() const {
  TLineForm form;
  form.Name = edName->text();
  // -1, for no current row, is read as category 0. The style below is treated alike, and is 0 for
  // a curve, which has no list.
  form.Category = std::max(0, cbCategory->currentIndex());
  form.Style = cbStyle ? std::max(0, cbStyle->currentIndex()) : 0;
  form.Color = cpbColor->SelectedColor();
  form.Opacity = edOpacity->value();
  form.Thickness = ChoiceOf(cbThick, keptThick_);
  form.ArrowStart = ChoiceOf(cbArrowStart, keptArrowStart_);
  form.ArrowEnd = ChoiceOf(cbArrowEnd, keptArrowEnd_);
  if (edArrowStartPos) {
    // The positions travel as text, exactly as they stand in the edits, without conversion or
    // range check here.
    form.ArrowStartPos = edArrowStartPos->text();
    form.ArrowEndPos = edArrowEndPos->text();
  }
  // The editor has separate fields for each kind, so the branches must match those in SetForm. A
  // curve adds a third point, P, to A and B, and a path has one text with its coordinates.
  const TfrmAdvancedFunction& e = Editor();
  if (kind_ == TOverlayKind::Line) {
    form.AX = e.PositionField(F::LineAX)->text();
    form.AY = e.PositionField(F::LineAY)->text();
    form.BX = e.PositionField(F::LineBX)->text();
    form.BY = e.PositionField(F::LineBY)->text();
  } else if (kind_ == TOverlayKind::Curve) {
    form.AX = e.PositionField(F::CurveAX)->text();
    form.AY = e.PositionField(F::CurveAY)->text();
    form.BX = e.PositionField(F::CurveBX)->text();
    form.BY = e.PositionField(F::CurveBY)->text();
    form.PX = e.PositionField(F::CurvePX)->text();
    form.PY = e.PositionField(F::CurvePY)->text();
  } else {
    form.Coords = e.PositionField(F::PathCoords)->text();
  }
  form.Link = LinkControls().Form();
  form.Tooltip = mmoText->toPlainText();
  return form;
}

// Besides the page it overwrites the editor's position fields of this kind, so loading a form also
// replaces the coordinates the user sees there.
void TLineKindPage::SetForm(const TLineForm& form) {
  edName->setText(form.Name);
  // Out-of-range numbers go to the nearest row: -3 selects row 0, and anything too large selects
  // the last one. Style gets the same treatment.
  cbCategory->setCurrentIndex(std::clamp(form.Category, 0, kOverlayCategoryCount - 1));
  if (cbStyle) cbStyle->setCurrentIndex(std::clamp(form.Style, 0, kLineStyleCount - 1));
  cpbColor->SetSelectedColor(form.Color);
  edOpacity->setValue(form.Opacity);
  // SetChoice rather than a plain setCurrentIndex, so the kept texts are replaced together with
  // the rows. Otherwise Form could return the text of the previous item.
  SetChoice(cbThick, form.Thickness, keptThick_);
  SetChoice(cbArrowStart, form.ArrowStart, keptArrowStart_);
  SetChoice(cbArrowEnd, form.ArrowEnd, keptArrowEnd_);
  if (edArrowStartPos) {
    edArrowStartPos->setText(form.ArrowStartPos);
    edArrowEndPos->setText(form.ArrowEndPos);
  }
  const TfrmAdvancedFunction& e = Editor();
  if (kind_ == TOverlayKind::Line) {
    e.PositionField(F::LineAX)->setText(form.AX);
    e.PositionField(F::LineAY)->setText(form.AY);
    e.PositionField(F::LineBX)->setText(form.BX);
    e.PositionField(F::LineBY)->setText(form.BY);
  } else if (kind_ == TOverlayKind::Curve) {
    e.PositionField(F::CurveAX)->setText(form.AX);
    e.PositionField(F::CurveAY)->setText(form.AY);
    e.PositionField(F::CurveBX)->setText(form.BX);
    e.PositionField(F::CurveBY)->setText(form.BY);
    e.PositionField(F::CurvePX)->setText(form.PX);
    e.PositionField(F::CurvePY)->setText(form.PY);
  } else {
    e.PositionField(F::PathCoords)->setText(form.Coords);
  }
  LinkControls().SetForm(form.Link);
  mmoText->setPlainText(form.Tooltip);
}

// Bundles pointers to the page's own widgets on each call and owns nothing. The members are filled
// by position, so the order of the three radio buttons matters.
TLinkControls TLineKindPage::LinkControls() const {
  return {edUrl, rbUrlSame, rbUrlPopup, rbUrlOthers, edUrlOthers};
}

// --- The editor's hooks -------------------------------------------------------------

void TLineKindPage::ClearForm(const QString&) {
  // Reading first means that whatever ClearLineForm doesn't reset, such as a value it leaves for
  // the next item, is written back unchanged.
  TLineForm form = Form();
  ClearLineForm(form);
  SetForm(form);
}

void TLineKindPage::SetItemName(const QString& name) { edName->setText(name); }

void TLineKindPage::ShowItem(const TOverlayRecord& rec) {
  std::visit(
      [this](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        // The test is made at compile time, so LineFormOf is instantiated only for these three
        // record types; for the others the visitor is empty.
        if constexpr (std::is_same_v<T, TOverlayLine> || std::is_same_v<T, TOverlayCurve> ||
                      std::is_same_v<T, TOverlayPath>) {
          // The record must also be of this page's own kind: a curve record given to a line page
          // changes nothing.
          if (T::Kind == kind_) SetForm(LineFormOf(r));
        }
      },
      rec);
}

bool TLineKindPage::CheckPosition() {
  // Works on the current fields, not on a saved record. The warning is shown here, so the caller
  // only has to act on false.
  if (LinePositionSet(Form(), kind_)) return true;
  ShowWarning(kind_ == TOverlayKind::Curve  ? QStringLiteral("Please define the position of the curve line before save!")
              : kind_ == TOverlayKind::Path ? QStringLiteral("Please define the position for the path before save!")
                                            : QStringLiteral("Please define the position for the line before save!"));
  return false;
}

// Fills the record that is passed in and never changes its type, so the caller must supply one of
// this page's kind. With any other, the result is false and rec is left untouched.
bool TLineKindPage::FormToRecord(TOverlayRecord& rec) {
  const TLineForm form = Form();
  // The visitor must return bool for every record type, which is why the types that don't belong
  // here need a branch of their own.
  return std::visit(
      [&](auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, TOverlayLine> || std::is_same_v<T, TOverlayCurve> ||
                      std::is_same_v<T, TOverlayPath>) {
          if (T::Kind != kind_) return false;
          LineFormTo(form, r);
          return true;
        } else {
          return false;
        }
      },
      rec);
}

// Built from the fields as they stand now, so edits that haven't been saved are included.
TFlashVarList TLineKindPage::EditKeys(const QString& itemId) const { return LineEditKeys(Form(), kind_, itemId); }

// Gives the caller access to the tooltip's panel and text box; both still belong to the page.
TDescriptionEditor TLineKindPage::DescriptionEditor() const { return {panelText, mmoText}; }
