/*
 * Checks the conversion between a region's form values and its stored record of text attributes,
 * in both directions. RegionFormTo writes a form into a record, while RegionFormOf reads a record
 * over the form currently shown, which supplies what the record can't. The remaining checks cover
 * clearing, the transparent preset and the keys passed on for editing.
 */
#include <gtest/gtest.h>

#include "core/document/OverlayStore.h"
#include "core/overlays/RegionForm.h"
#include "support/QtPrinters.h"

namespace {

TEST(RegionForm, NewRegionValuesAndTransparent) {
  TRegionForm form;
  TOverlayRegion rec;
  rec.Type = "rect";
  RegionFormTo(form, rec);
  EXPECT_EQ(rec.FillColor, "C0C0C0");
  EXPECT_EQ(rec.FillColorOver, "FFFFFF");
  EXPECT_EQ(rec.FillAlpha, "50");
  EXPECT_EQ(rec.FillAlphaOver, "50");
  EXPECT_EQ(rec.BorderColor, "808080");
  EXPECT_EQ(rec.BorderAlpha, "100");
  EXPECT_EQ(rec.BorderThickness, "1");
  EXPECT_EQ(rec.CategoryId, 0);
  EXPECT_EQ(rec.Type, "rect") << "the type is the editor's";

  form.NormalColor = 0x112233;
  form.BorderThickness = 4;
  form.Coords = "1.00,2.00,3.00,4.00";
  SetRegionTransparent(form);
  // Writing into the same record again shows that old values are replaced: "50" and "100" become
  // "0".
  RegionFormTo(form, rec);
  EXPECT_EQ(rec.FillAlpha, "0");
  EXPECT_EQ(rec.FillAlphaOver, "0");
  EXPECT_EQ(rec.BorderAlpha, "0");
  EXPECT_EQ(rec.FillColor, "112233") << "colours and thickness stay";
  EXPECT_EQ(rec.BorderThickness, "4");
  EXPECT_EQ(rec.Coords, "1.00,2.00,3.00,4.00");
}

TEST(RegionForm, StoredRegionOverThePage) {
  // These values differ from the stored ones, so each result reveals whether it came from the
  // record or the page.
  TRegionForm shown;
  shown.Name = "Before";
  shown.NormalColor = 0x010203;
  shown.NormalOpacity = 11;
  shown.BorderThickness = 3;
  shown.Coords = "old";
  TOverlayRegion rec;
  rec.Name = "Sales";
  rec.Coords = " 10,20 , 30,40 ";
  rec.CategoryId = 9;
  rec.FillColor = "A0B0C0";
  rec.FillColorOver = "bad";
  // Unreadable text falls back to the shown 11, whereas readable numbers are clamped: 150 to 100,
  // -3 to 0, thickness 9 to 6.
  rec.FillAlpha = "x";
  rec.FillAlphaOver = "150";
  rec.BorderColor = "0A0B0C";
  rec.BorderAlpha = "-3";
  rec.BorderThickness = "9";
  const TRegionForm f = RegionFormOf(rec, shown);
  EXPECT_EQ(f.Name, "Sales");
  EXPECT_EQ(f.Category, 9);
  EXPECT_EQ(f.Coords, " 10,20 , 30,40 ") << "kept as it came";
  EXPECT_EQ(f.NormalColor, 0xA0B0C0u);
  EXPECT_EQ(f.HighlightColor, 0xFFFFFFu) << "unreadable: the page's";
  EXPECT_EQ(f.NormalOpacity, 11);
  EXPECT_EQ(f.HighlightOpacity, 100);
  EXPECT_EQ(f.BorderColor, 0x0A0B0Cu);
  EXPECT_EQ(f.BorderOpacity, 0);
  EXPECT_EQ(f.BorderThickness, 6);

  TRegionForm cleared = f;
  ClearRegionForm(cleared);
  EXPECT_TRUE(cleared.Coords.isEmpty());
  EXPECT_FALSE(RegionPositionSet(cleared));
  // Once the coordinates are restored, whole-form equality proves that clearing touched nothing
  // else.
  cleared.Coords = f.Coords;
  EXPECT_EQ(cleared, f) << "a new region keeps everything else";
}

TEST(RegionForm, EditKeysCarryTheTextAndTheId) {
  TRegionForm form;
  form.Coords = "1,2&3=4%";
  EXPECT_TRUE(RegionPositionSet(form));
  EXPECT_EQ(RegionEditKeys(form, "7"), (TFlashVarList{{"regionCoord", "1,2&3=4%"}, {"em_objectid", "7"}}));
}

}  // namespace
