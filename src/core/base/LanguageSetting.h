#pragma once
// The id of the chosen language, kept per user outside the settings file
// (organization and application "Olvanta", group "Language", value "Language").

#include <QString>

// "English" when the group does not exist; empty when the group exists
// without the value or the value is not a text; the stored id otherwise.
QString ReadLanguageId();
// Stores the id; a failure is ignored.
void WriteLanguageId(const QString& id);
