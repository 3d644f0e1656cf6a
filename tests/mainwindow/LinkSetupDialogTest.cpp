// The link setup dialog: kinds, remembered texts, "Open...", "Browse...", targets, OK and Cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/uLinkSetup.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"

namespace {

using mainwindow_test::OwnEnabled;
using mainwindow_test::OwnVisible;
using modalscript::WhenModal;

// Held as a QString so that expected addresses can be put together by appending the
// percent-encoded search text, such as kSearch + "Paris".
const QString kSearch = QLatin1String(MapSearchAddress);

// Goes through key events and not setText, so the edit emits textEdited as it does for a user. The
// selection makes the first key replace the old text; with an empty text keyClicks sends nothing,
// and Delete has to remove the selection instead.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
}

// Looks at the dialog as its constructor leaves it, without showing it. Captions are read through
// the "text" property, which labels, radio buttons and push buttons share, so one table covers
// them all.
TEST(LinkSetupDialog, DesignState) {
  TfrmLinkSetup form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Setup Your Link"));
  EXPECT_EQ(form.WebAddress, QStringLiteral("http://"));
  EXPECT_EQ(form.FileLocation, QString());
  EXPECT_FALSE(form.Accepted);
  const struct {
    const char* name;
    QString caption;
  } captions[] = {
      {"pnlLinkTitle", QStringLiteral("Link To")},
      {"radTypeRemote", QStringLiteral("Web Address")},
      {"radTypeLocal", QStringLiteral("File Location")},
      {"radTypeGoogle", QStringLiteral("Google Map")},
      {"btnGoToUrl", QStringLiteral("Open...")},
      {"btnBrowse", QStringLiteral("Browse...")},
      {"lblUpload", QStringLiteral("* Please upload the file to make the link works")},
      {"pnlTargetTitle", QStringLiteral("Show Link In")},
      {"radTargetSame", QStringLiteral("Same Window")},
      {"radTargetPopup", QStringLiteral("Popup Window")},
      {"radTargetCustom", QStringLiteral("Specific Target ")},
      {"btnOK", QStringLiteral("OK")},
      {"btnCancel", QStringLiteral("Cancel")},
  };
  for (const auto& c : captions) {
    SCOPED_TRACE(c.name);
    QObject* control = form.findChild<QObject*>(QLatin1String(c.name));
    // Stops here if the name is not found, because the next line dereferences the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->property("text").toString(), c.caption);
  }
  for (const char* name : {"pnlType", "pnlTarget", "edLocation", "edTargetCustom"})
    EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(form.pnlLinkTitle->palette().color(QPalette::Window), QColor(0xCC, 0xCC, 0xCC));
  EXPECT_TRUE(form.radTypeRemote->isChecked());
  EXPECT_TRUE(form.radTargetSame->isChecked());
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://"));
  // isVisible() is false for every child of a window that was never shown, so the helper is what
  // tells the shown button from the hidden ones here.
  EXPECT_TRUE(OwnVisible(form.btnGoToUrl));
  EXPECT_FALSE(OwnEnabled(form.btnGoToUrl));
  EXPECT_FALSE(OwnVisible(form.btnBrowse));
  EXPECT_FALSE(OwnVisible(form.lblUpload));
  EXPECT_FALSE(OwnEnabled(form.edTargetCustom));
  // OkAndCancel depends on this: Return pressed in an edit reaches OK only because it is the
  // default button.
  EXPECT_TRUE(form.btnOK->isDefault());
}

// One edit serves all three kinds, so each switch has to bring back the text of the kind chosen.
// Web address and file name come back as typed, while the map address is built from MapSearchText:
// "New York" gives "New%20York" after the search prefix.
TEST(LinkSetupDialog, SwitchingKindsRestoresWhatWasTyped) {
  TfrmLinkSetup form;
  form.MapSearchText = QStringLiteral("New York");
  form.show();
  Type(form.edLocation, QStringLiteral("http://example.com/a"));
  EXPECT_EQ(form.WebAddress, QStringLiteral("http://example.com/a"));

  QTest::mouseClick(form.radTypeLocal, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), QString());
  EXPECT_FALSE(OwnVisible(form.btnGoToUrl));
  EXPECT_TRUE(OwnVisible(form.btnBrowse));
  EXPECT_TRUE(OwnVisible(form.lblUpload));
  Type(form.edLocation, QStringLiteral("doc.pdf"));

  QTest::mouseClick(form.radTypeGoogle, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), kSearch + QStringLiteral("New%20York"));
  EXPECT_TRUE(OwnVisible(form.btnGoToUrl));
  // The button is enabled without any typing, from the text that the switch itself put into the
  // edit.
  EXPECT_TRUE(OwnEnabled(form.btnGoToUrl));
  EXPECT_FALSE(OwnVisible(form.btnBrowse));

  QTest::mouseClick(form.radTypeRemote, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://example.com/a"));
  QTest::mouseClick(form.radTypeLocal, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("doc.pdf"));
  // Neither the file name nor the map address shown in the shared edit in the meantime has
  // overwritten the web address.
  EXPECT_EQ(form.WebAddress, QStringLiteral("http://example.com/a"));
}

// A typed address comes back unchanged after a switch, but a cleared one does not come back blank:
// the edit starts again with the prefix.
TEST(LinkSetupDialog, WebAddressLeftBlankShowsHttp) {
  TfrmLinkSetup form;
  form.show();
  Type(form.edLocation, QString());
  QTest::mouseClick(form.radTypeLocal, Qt::LeftButton);
  QTest::mouseClick(form.radTypeRemote, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://"));
}

TEST(LinkSetupDialog, OpenButtonEnablingTable) {
  const struct {
    QString text;
    bool enabled;
  } cases[] = {
      {QString(), false},
      {QStringLiteral("   "), false},
      {QStringLiteral("http://"), false},
      {QStringLiteral(" HTTP:// "), false},
      {QStringLiteral("http://a.org"), true},
      {QStringLiteral("a"), true},
  };
  TfrmLinkSetup form;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    form.edLocation->setText(c.text);
    EXPECT_EQ(OwnEnabled(form.btnGoToUrl), c.enabled);
  }
}

TEST(LinkSetupDialog, OpenOpensOnlyWebAddresses) {
  FakeUi& ui = FakeUi::Instance();
  const struct {
    QString text;
    QStringList opened;
  } cases[] = {
      {QStringLiteral(" https://example.com/x?q=1 "), {QStringLiteral("https://example.com/x?q=1")}},
      {QStringLiteral("http://a.org"), {QStringLiteral("http://a.org")}},
      {kSearch + QStringLiteral("Paris"), {kSearch + QStringLiteral("Paris")}},
      {QStringLiteral("javascript:alert(1)"), {}},
      {QStringLiteral("file:///etc/passwd"), {}},
      {QStringLiteral("www.example.com"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The fake is one shared instance and its lists are compared whole, so what the previous row
    // recorded must go first.
    ui.Reset();
    TfrmLinkSetup form;
    form.show();
    form.edLocation->setText(c.text);
    QTest::mouseClick(form.btnGoToUrl, Qt::LeftButton);
    EXPECT_EQ(ui.openedUrls, c.opened);
    // A refused address is explained, never opened silently or silently ignored.
    EXPECT_EQ(ui.messages.size(), c.opened.isEmpty() ? 1 : 0);
  }
}

TEST(LinkSetupDialog, BrowseTakesOnlyTheFileName) {
  FakeUi& ui = FakeUi::Instance();
  ui.Reset();
  TfrmLinkSetup form;
  form.show();
  QTest::mouseClick(form.radTypeLocal, Qt::LeftButton);
  // The answer is queued before the click, which asks for it at once. The folders and the space in
  // the path show that only the part after the last slash is kept.
  ui.fileAnswers.enqueue({true, {QStringLiteral("/home/user/docs/sub dir/report.pdf")}, 1});
  QTest::mouseClick(form.btnBrowse, Qt::LeftButton);
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("report.pdf"));
  EXPECT_EQ(form.FileLocation, QStringLiteral("report.pdf"));
  ASSERT_EQ(ui.fileRequests.size(), 1);
  EXPECT_EQ(ui.fileRequests.at(0).kind, TFileDialogRequest::Open);
  EXPECT_EQ(ui.fileRequests.at(0).filter, QString());

  // The one queued answer is used up, so this request brings no file and the earlier name must
  // stay.
  QTest::mouseClick(form.btnBrowse, Qt::LeftButton);  // cancelled
  EXPECT_EQ(form.edLocation->text(), QStringLiteral("report.pdf"));
}

// The edit follows its radio button both ways. The popup choice is stored as the target name
// "_blank".
TEST(LinkSetupDialog, SpecificTargetEnablesItsEdit) {
  TfrmLinkSetup form;
  form.show();
  QTest::mouseClick(form.radTargetCustom, Qt::LeftButton);
  EXPECT_TRUE(OwnEnabled(form.edTargetCustom));
  QTest::mouseClick(form.radTargetPopup, Qt::LeftButton);
  EXPECT_FALSE(OwnEnabled(form.edTargetCustom));
  EXPECT_EQ(form.StoredLink().target, QStringLiteral("_blank"));
}

// exec() returns only when the dialog is closed, so the steps to take inside it are handed to
// WhenModal beforehand. Each block has its own form, so no state passes between them.
TEST(LinkSetupDialog, OkAndCancel) {
  {
    SCOPED_TRACE("OK with http:// alone gives an empty link");
    TfrmLinkSetup form;
    form.Accepted = true;  // cleared when shown
    WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
      EXPECT_FALSE(d.Accepted);
      d.edLocation->setText(QStringLiteral("  HTTP://  "));
      QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.edLocation->text(), QString());
    // The prefix alone, in any case and with spaces around it, becomes no link at all: the edit is
    // emptied and all three stored fields are empty.
    EXPECT_EQ(form.StoredLink(), (TStoredLink{QString(), QString(), QString()}));
  }
  {
    SCOPED_TRACE("OK keeps the link; the caller trims it");
    TfrmLinkSetup form;
    WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
      d.edLocation->setText(QStringLiteral(" http://a.org "));
      QTest::mouseClick(d.radTargetCustom, Qt::LeftButton);
      QTest::keyClicks(d.edTargetCustom, QStringLiteral("side"));
      QTest::keyClick(d.edTargetCustom, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_TRUE(form.Accepted);
    // OK leaves the spaces in the edit; StoredLink() returns the address without them. The custom
    // name "side" fills both its second and its third field.
    EXPECT_EQ(form.edLocation->text(), QStringLiteral(" http://a.org "));
    EXPECT_EQ(form.StoredLink(),
              (TStoredLink{QStringLiteral("http://a.org"), QStringLiteral("side"), QStringLiteral("side")}));
  }
  // Both ways out must end alike: mrCancel and Accepted still false, although the text was changed
  // before.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    TfrmLinkSetup form;
    WhenModal<TfrmLinkSetup>([escape](TfrmLinkSetup& d) {
      d.edLocation->setText(QStringLiteral("http://a.org"));
      if (escape)
        QTest::keyClick(&d, Qt::Key_Escape);
      else
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrCancel);
    EXPECT_FALSE(form.Accepted);
  }
}

TEST(LinkSetupDialog, LoadLinkFillsTheDialogAsTheRegionPanelDoes) {
  {
    SCOPED_TRACE("file location");
    TfrmLinkSetup form;
    form.LoadLink(LinkDialogInputFor(QStringLiteral("files/a.pdf"), QString(), QString(), QString()));
    form.show();
    EXPECT_TRUE(form.radTypeLocal->isChecked());
    EXPECT_EQ(form.edLocation->text(), QStringLiteral("files/a.pdf"));
    EXPECT_TRUE(OwnVisible(form.btnBrowse));
    // The loaded file path belongs to the file kind only, so the web kind still starts with its
    // prefix.
    QTest::mouseClick(form.radTypeRemote, Qt::LeftButton);
    EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://"));
  }
  {
    SCOPED_TRACE("empty link");
    TfrmLinkSetup form;
    form.LoadLink(LinkDialogInputFor(QString(), QString(), QString(), QString()));
    form.show();
    EXPECT_TRUE(form.radTypeRemote->isChecked());
    EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://"));
  }
  {
    SCOPED_TRACE("map search shows the region's search text");
    TfrmLinkSetup form;
    form.MapSearchText = QStringLiteral("Rio de Janeiro");
    // The stored link searches for "Old", but the region's own text wins: the edit shows
    // "Rio%20de%20Janeiro".
    form.LoadLink(LinkDialogInputFor(MapSearchLink(QStringLiteral("Old")), QString(), QString(),
                                     form.MapSearchText));
    form.show();
    EXPECT_TRUE(form.radTypeGoogle->isChecked());
    EXPECT_EQ(form.edLocation->text(), kSearch + QStringLiteral("Rio%20de%20Janeiro"));
    QTest::mouseClick(form.radTypeRemote, Qt::LeftButton);
    EXPECT_EQ(form.edLocation->text(), QStringLiteral("http://"));
  }
  {
    SCOPED_TRACE("a stored _top reopens with its name and survives OK");
    TfrmLinkSetup form;
    // No radio button stands for "_top", so it has to come back as a specific target with its name
    // in the edit. Otherwise pressing OK without a change would lose it.
    form.LoadLink(LinkDialogInputFor(QStringLiteral("https://a.org"), QStringLiteral("_top"), QString(), QString()));
    WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
      EXPECT_TRUE(d.radTypeRemote->isChecked());
      EXPECT_EQ(d.edLocation->text(), QStringLiteral("https://a.org"));
      EXPECT_TRUE(d.radTargetCustom->isChecked());
      EXPECT_EQ(d.edTargetCustom->text(), QStringLiteral("_top"));
      EXPECT_TRUE(OwnEnabled(d.edTargetCustom));
      QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(form.StoredLink(), (TStoredLink{QStringLiteral("https://a.org"), QStringLiteral("_top"),
                                              QStringLiteral("_top")}));
  }
}

}  // namespace
