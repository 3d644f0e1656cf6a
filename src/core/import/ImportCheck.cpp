/*
 * Walks the data rows of a grid and runs the kind's tests on each, in table order, until one
 * returns a nonzero code. That code is an index into the kind's message list, and the row and
 * column tell where the fault lies. The check also edits the grid: where an icon passes but takes
 * no angle or size, both cells are overwritten.
 */
#include "core/import/ImportCheck.h"

#include "core/grid/CellRules.h"
#include "core/import/IconCell.h"
#include "core/overlays/PlacemarkForm.h"

namespace {

// 0 when the cell passes, else the failing code.
int Test(const TCellTest& test, const QString& cell, const TImportCheckContext& context, TIconCells& icons) {
  switch (test.Check) {
    case TCellCheck::Latitude:
    case TCellCheck::Longitude: {
      double value = 0;
      // In a latitude cell "abc" gives Code and a readable 95 gives RangeCode; the bounds
      // themselves, such as 90, pass.
      if (!ReadCellDecimal(cell, value)) return test.Code;
      return value >= test.Min && value <= test.Max ? 0 : test.RangeCode;
    }
    case TCellCheck::Choice:
      return IsCellChoice(cell, test.Min, test.Max) ? 0 : test.Code;
    case TCellCheck::ColorCode:
      return IsColorCode(CellTrim(cell)) ? 0 : test.Code;
    case TCellCheck::IntegerIn:
      return IsCellIntegerIn(cell, test.Min, test.Max) ? 0 : test.Code;
    case TCellCheck::Integer: {
      int value = 0;
      return ReadCellInteger(cell, value) ? 0 : test.Code;
    }
    case TCellCheck::IconFile:
      return icons.Value(cell).isEmpty() ? test.Code : 0;
    case TCellCheck::MouseOverAnchor:
      // Without a mouse-over info box the anchor cell goes unread, so whatever it holds passes.
      return !context.MouseOverInfoBox || IsCellChoice(cell, test.Min, test.Max) ? 0 : test.Code;
    case TCellCheck::ClickAnchor:
      return !context.ClickInfoBox || IsCellChoice(cell, test.Min, test.Max) ? 0 : test.Code;
  }
  return 0;
}

}  // namespace

TGridFault ValidateGrid(TTextGrid& grid, const TImportKindInfo& info, const TImportCheckContext& context) {
  TIconCells icons(context.ProjectDir);
  // Row 0 holds the titles.
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (grid.IsBlankRow(row)) continue;
    for (const TCellTest& test : info.Tests) {
      const QString& cell = grid.Cell(row, test.Column);
      if (const int code = Test(test, cell, context, icons)) return {code, row, test.Column};
      // Rows handled before a later fault keep this change, so the grid may differ even when the
      // check fails.
      if (test.Check == TCellCheck::IconFile && !IconTakesAngleAndSize(CellTrim(cell))) {
        grid.SetCell(row, placemarkcol::Scale, QStringLiteral("100"));
        grid.SetCell(row, placemarkcol::Angle, QStringLiteral("0"));
      }
    }
  }
  return {};
}

QString ImportFaultMessage(const TImportKindInfo& info, int code) { return info.Messages.value(code); }
