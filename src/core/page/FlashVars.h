#pragma once
// The variables text that a movie receives ("key=value&key=value"). Values
// may be percent-encoded where they hold "%", "&" or "="; the movie decodes
// them. The map player (JavaScript) reads the same text by the same rules.

#include <QList>
#include <QPair>
#include <QString>

using TFlashVarList = QList<QPair<QString, QString>>;

// Pairs in text order; a later key does not replace an earlier one. A part
// without "=" is a key with an empty value; empty parts are skipped. A value
// whose percent escapes are broken is taken as written.
TFlashVarList ParseFlashVars(const QString& text);
// The value of the last pair named `key`, or `fallback` when there is none.
QString FlashVar(const TFlashVarList& vars, const QString& key, const QString& fallback = QString());
// "%", "&" and "=" percent-encoded, everything else unchanged.
QString EncodeFlashVarValue(const QString& value);
