/*
 * Joins an icon preview, a chooser button and two spin boxes into one widget. Icon, IconAngle and
 * IconScale hold the state that owners read; the spin boxes mirror the two numbers, and each
 * change ends in RefreshIconPreview, which redraws from those fields. SetIcon and SetNumbers load
 * stored values, while IconChange applies the rules for a newly picked icon. Owners that assign
 * Icon directly must call IconChange or SetIcon afterwards.
 */
#include "overlays/PlacemarkIconGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "core/base/uGlobal.h"
#include "core/overlays/IconCatalog.h"
#include "mainwindow/uMain.h"
#include "overlays/IconPreview.h"
#include "overlays/uIconSelect.h"
#include "platform/ui/Named.h"
#include "platform/ui/ShockwaveEx.h"

TPlacemarkIconGroup::TPlacemarkIconGroup(const QString& angleCaption, const QString& sizeCaption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pnlPointIcon"));
  ProjectDir = WorkProjectDir;
  // Without a main window the list belongs to this group and ends with it.
  Preference = frmMain ? &frmMain->IconSelectPreference : &ownPreference_;
  swfPreview = Named(new TShockwaveFlashEx(this), "swfPreview");
  swfPreview->setFixedSize(72, 72);
  bbPointIconSelect = Named(new QPushButton(QStringLiteral("Change"), this), "bbPointIconSelect");
  edRotationAngle = Named(new QSpinBox(this), "edRotationAngle");
  edRotationAngle->setRange(kIconAngleMin, kIconAngleMax);
  edRotationAngle->setSingleStep(kIconAngleStep);
  edPointScale = Named(new QSpinBox(this), "edPointScale");
  edPointScale->setRange(kIconScaleMin, kIconScaleMax);
  edPointScale->setSingleStep(kIconScaleStep);
  // Needs the preview and both spin boxes to exist, since it writes to the boxes and refreshes the
  // preview.
  SetNumbers(0, 100);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(swfPreview, 0, 0, 1, 2);
  layout->addWidget(bbPointIconSelect, 0, 2, 1, 2, Qt::AlignBottom | Qt::AlignLeft);
  layout->addWidget(new QLabel(angleCaption, this), 1, 0, 1, 2);
  layout->addWidget(edRotationAngle, 1, 2);
  layout->addWidget(new QLabel(sizeCaption, this), 2, 0, 1, 2);
  layout->addWidget(edPointScale, 2, 2);
  layout->addWidget(new QLabel(QStringLiteral("%"), this), 2, 3);
  layout->setColumnStretch(4, 1);

  connect(bbPointIconSelect, &QPushButton::clicked, this, &TPlacemarkIconGroup::ChooseIcon);
  connect(swfPreview, &TShockwaveFlashEx::OnClick, this, &TPlacemarkIconGroup::ChooseIcon);
  // Runs on changes made by the user; SetNumbers blocks this signal and updates the fields itself.
  connect(edRotationAngle, &QSpinBox::valueChanged, this, [this](int angle) {
    IconAngle = angle;
    RefreshIconPreview();
  });
  connect(edPointScale, &QSpinBox::valueChanged, this, [this](int scale) {
    IconScale = scale;
    RefreshIconPreview();
  });
}

void TPlacemarkIconGroup::SetIcon(const TPlacemarkIcon& icon) {
  Icon = icon;
  // Only the controls are switched here. The numbers stay, so a stored angle survives even for an
  // icon that cannot be turned.
  const bool flash = IconTakesAngleAndSize(Icon.Shown());
  edRotationAngle->setEnabled(flash);
  edPointScale->setEnabled(flash);
  RefreshIconPreview();
}

void TPlacemarkIconGroup::SetNumbers(int angle, int scale) {
  {
    // Blocked signals avoid a preview refresh for each box, the first of which would pair the new
    // angle with the old scale.
    const QSignalBlocker blockAngle(edRotationAngle);
    const QSignalBlocker blockScale(edPointScale);
    edRotationAngle->setValue(angle);
    edPointScale->setValue(scale);
  }
  // Read back from the boxes because they clamp to their range: a scale above kIconScaleMax is
  // kept as kIconScaleMax, not as passed.
  IconAngle = edRotationAngle->value();
  IconScale = edPointScale->value();
  RefreshIconPreview();
}

void TPlacemarkIconGroup::IconChange() {
  SetIcon(Icon);
  // An icon that takes no angle or size loses values left from the one before: 45 and 150 become 0
  // and 100.
  if (!IconTakesAngleAndSize(Icon.Shown())) SetNumbers(0, 100);
}

// Every early return comes before the recent list, the controls and the signal are touched.
// IconChosen is emitted last, so its listeners find icon, numbers and preview already up to date.
bool TPlacemarkIconGroup::ChooseIcon() {
  TfrmIconSelect chooser(window(), Preference);
  chooser.IconsDir = ProjectDir + QStringLiteral("icons/");
  if (chooser.exec() != mrOk || chooser.SelectedIcon.isEmpty()) return false;
  if (!SetPlacemarkIconPath(ProjectDir, chooser.SelectedIcon, Icon)) return false;
  AddRecentIcon(*Preference, Icon.Path);
  IconChange();
  Q_EMIT IconChosen();
  return true;
}

void TPlacemarkIconGroup::RefreshIconPreview() { ShowIconPreview(swfPreview, IconAngle, IconScale, Icon.Path); }
