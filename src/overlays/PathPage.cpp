/*
 * Ties the shared line page to the path kind by passing TOverlayKind::Path to its base, and
 * registers the page.
 */
#include "overlays/PathPage.h"

#include "overlays/OverlayPageRegistry.h"

TPathPage::TPathPage(TfrmAdvancedFunction& editor) : TLineKindPage(editor, TOverlayKind::Path) {}

OLVANTA_OVERLAY_PAGE(TPathPage)
