#pragma once
// Decimal numbers as the map player and the data files write them: "." as the
// decimal separator whatever the user's locale, no thousands separators.

#include <QString>

// The number with exactly two decimals ("0.00"): 12.3456 gives "12.35", 67.8
// gives "67.80", and a tie is rounded away from zero (0.625 gives "0.63",
// -0.625 gives "-0.63"). The rounding is done on the shortest decimal text
// that reads back as `value`, so 2.675 gives "2.68" as it reads. A value that
// rounds to zero gives "0.00". `value` must be finite.
QString CoordText(double value);

// Reads a decimal number written with ".": optional blanks around it, an
// optional "-", digits with at most one ".", an optional exponent. False for
// anything else, including "nan", "inf", a "," separator and numbers too large
// for a double.
bool ReadDecimal(const QString& text, double& value);
