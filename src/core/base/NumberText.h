#pragma once
// Numbers as the user types them and data files hold them: "." is the decimal
// separator whatever the user's locale, and nothing groups thousands.

#include <QString>
#include <QStringView>

// A byte count as the messages show it, in the unit people read: "2 GiB",
// "1.5 MiB", "300 KiB", "12 bytes" (one decimal where it is not whole).
QString ByteSizeText(qint64 bytes);

// A decimal number: an optional sign ("-", and "+" when `allowPlus`), digits
// with at most one ".", an optional exponent ("1e1", "2.5E-3"). No blanks,
// no ",", no "nan" or "inf", nothing too large for a double. `value` is left
// as it was when the text is refused.
bool ReadDecimalText(QStringView text, double& value, bool allowPlus);
// A whole number: an optional "+" or "-" and decimal digits only, within the
// 32-bit range. `value` is left as it was when the text is refused.
bool ReadWholeNumber(QStringView text, int& value);
