#pragma once
// How the tables read the texts of their cells: trimming, numbers and colour
// codes. Numbers take "." as the decimal separator in every locale.

#include <QString>

// The text without leading and trailing characters of codes 0 to 32 (blanks,
// TABs, line breaks and other control characters).
QString CellTrim(const QString& text);

// The trimmed cell as a decimal number: an optional "+" or "-", digits with
// at most one ".", an optional exponent; finite. "45,5", "1,000", "nan",
// "inf", "0x10" and the empty text are refused.
bool ReadCellDecimal(const QString& cell, double& value);
// The trimmed cell as a whole number: an optional sign and digits only.
bool ReadCellInteger(const QString& cell, int& value);
// The trimmed cell is a whole number from `min` to `max`, bounds included.
bool IsCellIntegerIn(const QString& cell, int min, int max);
// The trimmed cell is one of the texts "min" to "max" exactly as written
// ("05" and "+5" are not "5").
bool IsCellChoice(const QString& cell, int min, int max);

// "#" followed by six hexadecimal digits, nothing else.
bool IsColorCode(const QString& text);
