/*
 * Sets up the shared line page for the curve kind.
 */
#include "overlays/CurvePage.h"

#include "overlays/OverlayPageRegistry.h"

TCurvePage::TCurvePage(TfrmAdvancedFunction& editor) : TLineKindPage(editor, TOverlayKind::Curve) {}

OLVANTA_OVERLAY_PAGE(TCurvePage)
