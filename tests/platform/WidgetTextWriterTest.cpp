/*
 * Checks that texts of a language file reach the Qt widgets they name. Each test gets a fresh
 * window from the fixture; most load a file whose entries stand under Application.frmMain and
 * apply it to the whole window or one text at a time, and one calls WriteWidgetText directly.
 * Object names tie the file's elements to the widgets. Localizer is shared by all the tests, so
 * SetUp clears its translations and installs the widget writer before anything is translated, and
 * TearDown takes the writer out again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/localization/dsLocalization.h"
#include "core/localization/Trans.h"
#include "platform/ui/WidgetTextWriter.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Wraps the body so that its entries lie at "Application." plus the window's object name, the path
// the translate calls start from. A failed ASSERT leaves only this function: the calling test goes
// on and its own checks fail as well.
void LoadLanguage(const QByteArray& body) {
  const QString path = testenv::MakeDir(QStringLiteral("lang")) + QStringLiteral("/Language.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, "<Localization Language=\"Deutsch\"><Application><frmMain>" + body +
                                            "</frmMain></Application></Localization>"));
  ASSERT_TRUE(Localizer.LoadLanguageFile(path)) << Localizer.LastError().toStdString();
}

// Returns the object with its own type, so that a widget can be created, named, stored in its
// member and added to the layout in one expression.
template <class T>
T* Named(T* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

// A small main window with the kinds of components the editor's windows use.
class WidgetTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Localizer.ClearTranslations();
    InstallWidgetTextWriter();
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Olvanta - Cartoloom"));
    miFile = Named(window.menuBar()->addMenu(QStringLiteral("&File")), "miFile");
    miExit = Named(miFile->addAction(QStringLiteral("Exit")), "miExit");
    auto* pnlLeft = Named(new QWidget, "pnlLeft");
    window.setCentralWidget(pnlLeft);
    auto* layout = new QVBoxLayout(pnlLeft);
    layout->addWidget(btOk = Named(new QPushButton(QStringLiteral("OK")), "btOk"));
    layout->addWidget(lblName = Named(new QLabel(QStringLiteral("Name")), "lblName"));
    layout->addWidget(gbGeneral = Named(new QGroupBox(QStringLiteral("General")), "gbGeneral"));
    layout->addWidget(pcEditor = Named(new QTabWidget, "pcEditor"));
    // The name belongs to the page, while the visible text belongs to the tab widget: a caption
    // for tabLand has to be written to its tab in pcEditor.
    pcEditor->addTab(Named(new QWidget, "tabMap"), QStringLiteral("Map"));
    pcEditor->addTab(Named(new QWidget, "tabLand"), QStringLiteral("Region"));
    layout->addWidget(edTitle = Named(new QLineEdit(QStringLiteral("Title")), "edTitle"));
    layout->addWidget(memo = Named(new QTextEdit, "memo"));
    layout->addWidget(cbBgPattern = Named(new QComboBox, "cbBgPattern"));
    cbBgPattern->addItems({"None", "Dots", "Slash", "BackSlash", "Vertical", "Grid", "Cross"});
    layout->addWidget(lbList = Named(new QListWidget, "lbList"));
    lbList->addItems({"first", "second"});
    dlgAbout = Named(new QDialog(&window), "dlgAbout");
  }
  void TearDown() override { Localizer.SetPropertyWriter(nullptr); }

  // Owns everything the pointers below refer to, through the menu bar, the central widget or, for
  // dlgAbout, as direct parent. They are therefore not deleted separately.
  QMainWindow window;
  QMenu* miFile;
  QAction* miExit;
  QPushButton* btOk;
  QLabel* lblName;
  QGroupBox* gbGeneral;
  QTabWidget* pcEditor;
  QLineEdit* edTitle;
  QTextEdit* memo;
  QComboBox* cbBgPattern;
  QListWidget* lbList;
  QDialog* dlgAbout;
};

TEST_F(WidgetTexts, LanguageFileNamesMapOntoWidgets) {
  // The elements stand flat under the form, however deep their widgets are nested. Some must have
  // no effect: Name would rename the window and break the lookup by name, String2 lies past a list
  // of two items, and a plain panel has no caption. A hint with a bar is split into tool tip and
  // status tip; one without a bar fills both.
  LoadLanguage(
      "<Caption><![CDATA[Hauptfenster]]></Caption><Name><![CDATA[frmRenamed]]></Name>"
      "<miFile><Caption><![CDATA[&Datei]]></Caption></miFile>"
      "<miExit><Caption><![CDATA[Beenden]]></Caption>"
      "<Hint><![CDATA[Programm beenden|Beendet das Programm]]></Hint></miExit>"
      "<btOk><Caption><![CDATA[Gut]]></Caption><Hint><![CDATA[Tipp]]></Hint></btOk>"
      "<lblName><Caption><![CDATA[Name:]]></Caption></lblName>"
      "<gbGeneral><Caption><![CDATA[Allgemein]]></Caption></gbGeneral>"
      "<tabLand><Caption><![CDATA[Regionen]]></Caption></tabLand>"
      "<edTitle><Text><![CDATA[Titel]]></Text></edTitle>"
      "<memo><Text><![CDATA[Zeile 1\nZeile 2]]></Text></memo>"
      "<lbList><Items><String1><![CDATA[Zweiter]]></String1><String2><![CDATA[x]]></String2></Items></lbList>"
      "<dlgAbout><Caption><![CDATA[Info]]></Caption></dlgAbout>"
      "<pnlLeft><Caption><![CDATA[no caption]]></Caption><toolTip><![CDATA[Qt name]]></toolTip></pnlLeft>");
  TranslateForm(&window, QStringLiteral("Application."));

  // The table copies the widgets' texts while it is initialised, so it has to stand after
  // TranslateForm.
  const struct {
    const char* what;
    QString actual;
    const char* expected;
  } cases[] = {
      {"window title", window.windowTitle(), "Hauptfenster"},
      {"window name", window.objectName(), "frmMain"},
      {"menu title", miFile->title(), "&Datei"},
      {"action text", miExit->text(), "Beenden"},
      {"action tool tip", miExit->toolTip(), "Programm beenden"},
      {"action status tip", miExit->statusTip(), "Beendet das Programm"},
      {"button text", btOk->text(), "Gut"},
      {"button tool tip", btOk->toolTip(), "Tipp"},
      {"button status tip", btOk->statusTip(), "Tipp"},
      {"label", lblName->text(), "Name:"},
      {"group box", gbGeneral->title(), "Allgemein"},
      {"first tab", pcEditor->tabText(0), "Map"},
      {"second tab", pcEditor->tabText(1), "Regionen"},
      {"line edit", edTitle->text(), "Titel"},
      {"text edit", memo->toPlainText(), "Zeile 1\nZeile 2"},
      {"list item 0", lbList->item(0)->text(), "first"},
      {"list item 1", lbList->item(1)->text(), "Zweiter"},
      {"dialog title", dlgAbout->windowTitle(), "Info"},
      {"plain widget tool tip", window.centralWidget()->toolTip(), "Qt name"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.what;
  EXPECT_EQ(lbList->count(), 2);
  // QObject::setProperty creates a dynamic property for a name it does not know. None may be left
  // behind by the panel's Caption.
  EXPECT_TRUE(window.centralWidget()->dynamicPropertyNames().isEmpty());
}

TEST_F(WidgetTexts, ComboItemsKeepTheSelection) {
  const struct {
    int selected;
    QByteArray items;
    QStringList expected;
  } cases[] = {
      {6, "<String6><![CDATA[Kreuz]]></String6>",
       {"None", "Dots", "Slash", "BackSlash", "Vertical", "Grid", "Kreuz"}},
      {2, "<String7><![CDATA[past the end]]></String7><String0><![CDATA[Keins]]></String0>",
       {"Keins", "Dots", "Slash", "BackSlash", "Vertical", "Grid", "Cross"}},
      {-1, "<String1><![CDATA[Punkte]]></String1>",
       {"None", "Punkte", "Slash", "BackSlash", "Vertical", "Grid", "Cross"}},
  };
  // The cases share one combo box and one Localizer. The second expects "Cross" at index 6, so the
  // "Kreuz" loaded by the first must no longer apply after the next file is loaded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    cbBgPattern->clear();
    cbBgPattern->addItems({"None", "Dots", "Slash", "BackSlash", "Vertical", "Grid", "Cross"});
    cbBgPattern->setCurrentIndex(c.selected);
    // The second element, in lower case, must change nothing: its String3 would turn "BackSlash"
    // into "lower", and all three expected lists keep "BackSlash" at index 3.
    LoadLanguage("<cbBgPattern><Items>" + c.items + "</Items><items><String3><![CDATA[lower]]></String3></items>"
                 "</cbBgPattern>");
    Localizer.TranslateComponent(&window, QStringLiteral("Application."), true);
    QStringList items;
    for (int i = 0; i < cbBgPattern->count(); ++i) items << cbBgPattern->itemText(i);
    EXPECT_EQ(items, c.expected);
    // The items have to be changed in place: clearing and refilling the box would lose the
    // selection. -1, no selection, must survive too.
    EXPECT_EQ(cbBgPattern->currentIndex(), c.selected);
  }
}

TEST_F(WidgetTexts, ComboItemsWithoutRecursionAndListItemsOnlyWithIt) {
  LoadLanguage("<Items><String0><![CDATA[x]]></String0></Items>");
  // The third argument asks for recursion. A combo box takes its items without it, while the list
  // refuses, returns false and keeps "first" until it is set. The text written is the one passed
  // in, not the "x" of the loaded file.
  EXPECT_TRUE(Localizer.ApplyText(cbBgPattern, QStringLiteral("Items.String0"), false, QStringLiteral("Keins")));
  EXPECT_EQ(cbBgPattern->itemText(0), QStringLiteral("Keins"));
  EXPECT_FALSE(Localizer.ApplyText(lbList, QStringLiteral("Items.String0"), false, QStringLiteral("Erster")));
  EXPECT_EQ(lbList->item(0)->text(), QStringLiteral("first"));
  EXPECT_TRUE(Localizer.ApplyText(lbList, QStringLiteral("Items.String0"), true, QStringLiteral("Erster")));
  EXPECT_EQ(lbList->item(0)->text(), QStringLiteral("Erster"));
}

TEST_F(WidgetTexts, WriterSetsNothingItDoesNotKnow) {
  const struct {
    QObject* obj;
    QStringList path;
  } cases[] = {
      {window.centralWidget(), {"Caption"}},  // a plain panel shows no caption
      {edTitle, {"Caption"}},
      {btOk, {"Text"}},
      {cbBgPattern, {"Text"}},  // not editable
      {miExit, {"Items", "String0"}},
      {btOk, {"Font", "Name"}},
      {btOk, {}},
      {nullptr, {"Caption"}},
  };
  // Recursion is on, so no refusal here can be put down to its absence. An empty path and a null
  // object must return false as well.
  for (const auto& c : cases)
    EXPECT_FALSE(WriteWidgetText(c.obj, c.path, true, QStringLiteral("x"))) << c.path.join('.').toStdString();
  EXPECT_EQ(btOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(edTitle->text(), QStringLiteral("Title"));
}

TEST_F(WidgetTexts, PropertyNamesIgnoreLetterCase) {
  LoadLanguage("<BTOK><caption><![CDATA[Gut]]></caption></BTOK><miexit><HINT><![CDATA[Tipp]]></HINT></miexit>");
  // Element names differ in case from the object names as well as from the properties. The result
  // counts the texts applied: one caption and one hint make 2.
  EXPECT_EQ(Localizer.TranslateComponent(&window, QStringLiteral("Application."), true), 2);
  EXPECT_EQ(btOk->text(), QStringLiteral("Gut"));
  EXPECT_EQ(miExit->toolTip(), QStringLiteral("Tipp"));
}

}  // namespace
