/*
 * Builds the shared page for the kind Line and registers it.
 */
#include "overlays/LinePage.h"

#include "overlays/OverlayPageRegistry.h"

TLinePage::TLinePage(TfrmAdvancedFunction& editor) : TLineKindPage(editor, TOverlayKind::Line) {}

OLVANTA_OVERLAY_PAGE(TLinePage)
