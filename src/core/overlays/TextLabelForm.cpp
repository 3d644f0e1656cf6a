/*
 * Converts a text label between its stored record and the page's form, clears the form for a new
 * label, and gives the edit panel its position. Reading starts from a copy of what the page shows,
 * so a field the record cannot supply can keep its present value.
 */
#include "core/overlays/TextLabelForm.h"

#include "core/base/uLibrary.h"
#include "core/overlays/FormColor.h"
#include "core/overlays/MouseEventForms.h"

namespace {

const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

}  // namespace

void ClearTextLabelForm(TTextLabelForm& form) {
  form.Name.clear();
  form.X.clear();
  form.Y.clear();
  form.Text.clear();
  form.BgEnabled = false;
  form.AutoWidth = true;
}

TTextLabelForm TextLabelFormOf(const TOverlayTextLabel& rec, const TTextLabelForm& shown) {
  TTextLabelForm form = shown;
  form.Name = rec.Name;
  form.Category = rec.CategoryId;
  form.Text = rec.LabelText;
  form.X = rec.X;
  form.Y = rec.Y;
  form.BgColor = FormColorOf(rec.BgColor, shown.BgColor);
  form.BgOpacity = StoredNumber(rec.BgAlpha, shown.BgOpacity, kLabelOpacityMin, kLabelOpacityMax);
  // An empty value keeps the page's setting; any other text than "yes" switches the background
  // off.
  if (!rec.BgEnable.isEmpty()) form.BgEnabled = rec.BgEnable == kYes;
  const QString width = rec.Width.trimmed();
  if (!width.isEmpty()) {
    // A stored "0" sets only the flag, so the page's width stays at, say, 240; a stored "120"
    // clears the flag and becomes the width.
    form.AutoWidth = width == QLatin1String("0");
    if (!form.AutoWidth) form.Width = StoredNumber(width, shown.Width, kLabelWidthMin, kLabelWidthMax);
  }
  form.Centered = rec.CenteredText == kYes;
  return form;
}

TOverlayTextLabel TextLabelRecord(const TTextLabelForm& form) {
  TOverlayTextLabel rec;
  rec.X = form.X;
  rec.Y = form.Y;
  rec.CategoryId = form.Category;
  rec.Name = form.Name;
  rec.LabelText = form.Text;
  rec.BgColor = ColorToHex(form.BgColor);
  rec.BgAlpha = QString::number(form.BgOpacity);
  rec.BgEnable = form.BgEnabled ? kYes : kNo;
  // With automatic width on, the form's own number is not stored.
  rec.Width = form.AutoWidth ? QStringLiteral("0") : QString::number(form.Width);
  rec.CenteredText = form.Centered ? kYes : kNo;
  return rec;
}

bool TextLabelPositionSet(const TTextLabelForm& form) { return !form.X.isEmpty() && !form.Y.isEmpty(); }

// X "12" and Y "34" are sent as "12,34", in the texts' own form.
TFlashVarList TextLabelEditKeys(const TTextLabelForm& form) {
  return {{QStringLiteral("txtlabelCoord"), form.X + QLatin1Char(',') + form.Y}};
}
