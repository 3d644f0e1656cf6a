#pragma once
// The rules of the region panel that need no window: finding a region by its
// name, the keys and texts that the heat value and group edits accept, the
// colours of a region group, and the heat values of the regions.

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

#include <pugixml.hpp>

#include "core/document/ProjectDocumentFile.h"

class TXmlDocument;

// --- Search -------------------------------------------------------------------

// The index of the first name equal to `text` as a whole, letter case
// ignored; -1 when none is.
int FindRegionName(const QStringList& names, const QString& text);

// --- Key filters --------------------------------------------------------------

enum class TRegionEdit {
  Text,     // display name and link: every key
  DataSet,  // heat value: a decimal number with "."
  Group,    // group number: a whole number
};

enum class TRegionKey {
  Pass,   // the key goes on to the edit
  Drop,   // the key is swallowed
  Enter,  // commit when an edit is pending; the key goes on
};

// What a typed character does in one of the panel's edits. Editing keys
// (Backspace, Tab, Delete) always pass; so does every key of the text edits.
TRegionKey FilterRegionKey(TRegionEdit edit, QChar key);

// --- Values -------------------------------------------------------------------

inline constexpr int MaxGroupNumber = 100;

// The group number of a text of digits only, from 0 to MaxGroupNumber
// ("007" counts as 7); nothing for any other text (empty, signs, blanks, ".").
std::optional<int> GroupNumberOf(const QString& text);
// A heat value: an optional "-", digits with at most one "." among or around
// them, at least one digit ("12", "-3.5", ".5", "4."). No blanks, no exponent.
bool IsDataSetText(const QString& text);

// --- Group colours ------------------------------------------------------------

// Sets `value` of data "color" to `normal` and of data "colorover" to
// `highlight` in every region under `root` that has a data "group" whose
// value is exactly `group` in decimal ("5", never "05" or " 5"). Items that a
// region lacks are not created. Returns how many regions matched.
int ApplyGroupColorsTo(pugi::xml_node root, int group, const QString& normal,
                       const QString& highlight);

// The same on the project document file at `path`, loaded into `doc`, saved
// re-indented in one atomic write when a region matched. Ok: saved;
// Unchanged: no region of the group; otherwise the failure.
TDocStatus ApplyGroupColorsInFile(const QString& path, TXmlDocument& doc, int group,
                                  const QString& normal, const QString& highlight);

// --- Heat values --------------------------------------------------------------

// The `value` of the `dataset` of the root's region `regionId`; empty when
// the region or its dataset is missing.
QString LandDataSetOf(pugi::xml_node root, const QString& regionId);
// Every region's heat value by region id, read in one pass; for an id used
// twice the first region counts, as LandDataSetOf finds it. Regions without
// a dataset are left out.
QHash<QString, QString> LandDataSets(pugi::xml_node root);
// Loads the project document at `path` into `doc` once and reads every
// region's heat value into `values` (emptied first).
TDocStatus ReadLandDataSets(const QString& path, TXmlDocument& doc,
                            QHash<QString, QString>& values);
