#pragma once
// The import dialogs as the main window's commands open them. Each import
// dialog's own files fill its opener when the program starts, for example
//
//   namespace {
//   const bool registered = (ImportDialogs().LineLongLat = [] { ... return result; }, true);
//   }
//
// and tests put their own in place. An opener that is not set opens nothing.

#include <functional>

#include "core/base/UiSeam.h"

struct TImportDialogs {
  // The import chooser, run modally with its two inputs; on mrOk `ImportType`
  // holds the chosen import (1, 11, 21-24, 31; 0 for none).
  std::function<TModalResult(bool IsCustomMap, bool IsGeoSupport, int& ImportType)> ImportWizard;
  // The four latitude/longitude imports, each run modally; mrOk when it has
  // written its overlays into the work project document.
  std::function<TModalResult()> PlacemarkLongLat;
  std::function<TModalResult()> LineLongLat;
  std::function<TModalResult()> CurveLongLat;
  std::function<TModalResult()> LabelLongLat;
};

TImportDialogs& ImportDialogs();
