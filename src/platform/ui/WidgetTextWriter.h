#pragma once
// Sets the texts that language files address by their property names
// (Caption, Hint, Text, Items.StringN) on Qt widgets and actions.

#include <QString>
#include <QStringList>

class QObject;

// Sets one text; `path` is the property name, or "Items" and "String<n>" for an
// item of a combo box or list widget. Returns whether something was set.
//   Caption  action, menu, button, label, group box, tab page, window title
//   Hint     tool tip (and status tip); "short|long" splits the two
//   Text     line edit, text edit, label, editable combo box
bool WriteWidgetText(QObject* obj, const QStringList& path, bool recurse, const QString& text);

// Makes the Localizer use WriteWidgetText. Called once at program start.
void InstallWidgetTextWriter();
